// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmistruzioni.h"

#include "forms.h"
#include "frmistruzioni_design.h"
#include "frmquadratiinizio.h"

namespace screens {

// cmdok is the only control the code handles; its click is wired once, here.
Frmistruzioni::Frmistruzioni()
    : Form(frmistruzioni_design::kForm)
    , cmdok_(control(frmistruzioni_design::cmdok))
{
    cmdok_.onClick([this] { cmdok_Click(); });
}

void Frmistruzioni::Form_Load()
{
    centre();
}

// The start screen is shown before this one is unloaded, both through their default instances.
void Frmistruzioni::cmdok_Click()
{
    frmquadratiinizio().Show();
    frmistruzioni().Unload();
}

} // namespace screens
