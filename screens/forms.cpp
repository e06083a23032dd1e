// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms.h"

#include "design_common.h"

#include "frmcalcolo.h"
#include "frmistruzioni.h"
#include "frmquadratiinizio.h"

namespace screens {

// Each accessor keeps its FormInstance in a function-local static, built on the first call and the
// same object on every call after; the screens reach one another only through these.
runtime::FormInstance<Frmquadratiinizio>& frmquadratiinizio()
{
    static runtime::FormInstance<Frmquadratiinizio> instance;
    return instance;
}

runtime::FormInstance<Frmistruzioni>& frmistruzioni()
{
    static runtime::FormInstance<Frmistruzioni> instance;
    return instance;
}

runtime::FormInstance<Frmcalcolo>& frmcalcolo()
{
    // Declared first, the random source is built before the instance and destroyed after it, and
    // the factory lambda hands this one source to every Frmcalcolo it makes.
    static RuntimeRandom random;
    static runtime::FormInstance<Frmcalcolo> instance([] { return std::make_unique<Frmcalcolo>(random); });
    return instance;
}

runtime::ProgramRecord program()
{
    return {kTitle, kVersion, kIcon, kDesktopId, kFontSubstitutes};
}

} // namespace screens
