// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmquadratiinizio.h"

#include "application.h"
#include "forms.h"
#include "frmcalcolo.h"
#include "frmistruzioni.h"
#include "frmquadratiinizio_design.h"

namespace screens {
namespace design = frmquadratiinizio_design;

// The three buttons are bound from their design rows and each click is wired to its handler.
Frmquadratiinizio::Frmquadratiinizio()
    : Form(design::kForm)
    , cmdparti_(control(design::cmdparti))
    , cmdesci_(control(design::cmdesci))
    , cmdistruzioni_(control(design::cmdistruzioni))
{
    cmdparti_.onClick([this] { cmdparti_Click(); });
    cmdistruzioni_.onClick([this] { cmdistruzioni_Click(); });
    cmdesci_.onClick([this] { cmdesci_Click(); });
}

void Frmquadratiinizio::Form_Load()
{
    centre();
}

// Both navigating buttons show the next screen before unloading this one; frmcalcolo() builds the
// puzzle screen on its first call.
void Frmquadratiinizio::cmdparti_Click()
{
    frmcalcolo().Show();
    frmquadratiinizio().Unload();
}

void Frmquadratiinizio::cmdistruzioni_Click()
{
    frmistruzioni().Show();
    frmquadratiinizio().Unload();
}

// Quitting goes through runtime::End, not through unloading this screen as the other buttons do.
void Frmquadratiinizio::cmdesci_Click()
{
    runtime::End();
}

} // namespace screens
