// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmcalcolo.h"

#include "forms.h"
#include "frmcalcolo_design.h"
#include "frmquadratiinizio.h"

#include <stdexcept>
#include <string>

namespace screens {
namespace design = frmcalcolo_design;

// Members initialise in declaration order, so the control references are bound before calcolo_,
// declared last, is built from this screen and the random source; txt_ starts as nulls and is
// filled in the body only, after calcolo_ exists.
Frmcalcolo::Frmcalcolo(puzzle::RandomSource& random)
    : Form(design::kForm)
    , txt_{}
    , lblchiave_(control(design::lblchiave))
    , lblmessaggio_(control(design::lblmessaggio))
    , cmdconferma_(control(design::cmdconferma))
    , cmdfine_(control(design::cmdfine))
    , timer_(control(design::Timer))
    , calcolo_(*this, random)
{
    // txt_[0] gets txt1, so cell n is found at index n − 1.
    for (std::size_t i = 0; i < txt_.size(); ++i)
        txt_[i] = &control(design::txt[i]);
    cmdconferma_.onClick([this] { cmdconferma_Click(); });
    cmdfine_.onClick([this] { cmdfine_Click(); });
    timer_.onTimer([this] { Timer_Timer(); });
}

// The window is centred first, then loading is handed to the exercise.
void Frmcalcolo::Form_Load()
{
    centre();
    calcolo_.carica();
}

void Frmcalcolo::cmdconferma_Click()
{
    calcolo_.cmdconferma_Click();
}

void Frmcalcolo::cmdfine_Click()
{
    // The start screen is shown before this one is unloaded, so the next window is up before this
    // one goes.
    frmquadratiinizio().Show();
    frmcalcolo().Unload();
}

void Frmcalcolo::Timer_Timer()
{
    calcolo_.Timer_Timer();
}

runtime::TextBox& Frmcalcolo::box(int cell) const
{
    // Cells run from 1 to kCells; 0 or anything above throws out_of_range naming the box, such as
    // "no box txt0".
    if (cell < 1 || cell > puzzle::kCells)
        throw std::out_of_range("no box txt" + std::to_string(cell));
    return *txt_[static_cast<std::size_t>(cell - 1)];
}

std::string Frmcalcolo::boxText(int cell) const
{
    return box(cell).Text();
}

void Frmcalcolo::setBoxText(int cell, std::string_view text)
{
    box(cell).setText(text);
}

void Frmcalcolo::showKey(std::string_view text)
{
    lblchiave_.setCaption(text);
    contentRenewed(); // a new exercise
}

void Frmcalcolo::showMessage(std::string_view text)
{
    lblmessaggio_.setCaption(text);
}

void Frmcalcolo::enableTimer()
{
    timer_.setEnabled(true);
}

void Frmcalcolo::focusFirstBox()
{
    // Cell 1 is txt1, the first box in the tab order.
    box(1).SetFocus();
}

} // namespace screens
