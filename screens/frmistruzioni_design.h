// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "design_common.h"

#include <array>

namespace screens::frmistruzioni_design {

// Light orange backs the window, the text and both pictures.
inline constexpr Rgb kLightOrange{255, 192, 128};

// The key 12 matches Picture2's example square: rows 1+8+3, 6+4+2, 5+0+7, columns 1+6+5, 8+4+0,
// 3+2+7, and diagonals 1+4+7, 3+4+5 each make 12.
inline constexpr char kIstruzioni[]
    = "Nel quadrato proposto a fianco sono contenuti i numeri disposti in modo che, sommati orizzontalmente, "
      "verticalmente o diagonalmente, danno come risultato sempre 12. Un quadrato di questo tipo si chiama QUADRATO "
      "MAGICO. Nel nostro caso il numero 12 si chiama CHIAVE del quadrato. Scopri i numeri mancanti nei prossimi "
      "quadrati e... BUON DIVERTIMENTO!!";

inline constexpr FontDesign kComicSans1125{"Comic Sans MS", 11.25};

// The text and the example picture share top 1080 and height 3375, side by side with a gap of 4440
// − (360 + 3735) = 345 twips; cmdok ends at 7200 + 855 = 8055, 165 short of the 8220 client width.
inline constexpr std::array kControls{
    ControlDesign{.name = "lblistruzioni",
        .kind = ControlKind::Label,
        .place = {360, 1080, 3735, 3375},
        .tabIndex = 0,
        .caption = kIstruzioni,
        .font = kComicSans1125,
        .background = kLightOrange,
        .summaryLine = 1},
    ControlDesign{.name = "Picture1",
        .kind = ControlKind::PictureBox,
        .place = {2400, 240, 3735, 495},
        .tabIndex = 1,
        .background = kLightOrange,
        .accessibleName = "Istruzioni, titolo",
        .picture = ":/pictures/istruzioni.svg"},
    ControlDesign{.name = "Picture2",
        .kind = ControlKind::PictureBox,
        .place = {4440, 1080, 3495, 3375},
        .tabIndex = 2,
        .background = kLightOrange,
        .accessibleName = "Quadrato magico di esempio: 1 8 3, 6 4 2, 5 0 7; chiave 12",
        .picture = ":/pictures/example_square.svg"},
    ControlDesign{.name = "cmdok",
        .kind = ControlKind::CommandButton,
        .place = {7200, 4680, 855, 375},
        .tabIndex = 3,
        .caption = "&OK",
        .cancel = true},
};

// Unlike the other screens, this window's title is its own, not kTitle.
inline constexpr FormDesign kForm{"frmistruzioni", "Istruzioni", kClientWidth, kClientHeight, kLightOrange, kControls};

// Only cmdok is looked up, the one control the screen's code touches.
inline constexpr auto cmdok = find<ControlKind::CommandButton>(kControls, "cmdok");

} // namespace screens::frmistruzioni_design
