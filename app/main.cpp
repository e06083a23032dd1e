// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms.h"
#include "frmquadratiinizio.h"

int main(int argc, char** argv)
{
    return runtime::run(argc, argv, screens::program(), [] { screens::frmquadratiinizio().Show(); });
}
