// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calcolo.h"

#include <cmath>
#include <string>

namespace puzzle {

void Calcolo::carica()
{
    // Reseeding comes first, so the first deal already draws from the new seed.
    random_.Randomize();
    nuovoesercizio();
}

void Calcolo::magazzino()
{
    const double n = state_.numero.number();
    // Writes only the column k equal to the square number; a number outside 1..27 writes nothing
    // and leaves that column as it was.
    for (int k = 1; k <= kSquares; ++k) {
        if (n != k)
            continue;
        const Square& square = kCatalogue[k - 1];
        for (int c = 1; c <= kCells; ++c)
            state_.tabella[c][k] = Variant::integer(square.cells[c - 1]);
        state_.chiavi[k] = Variant::integer(square.key);
    }
}

void Calcolo::nuovoesercizio()
{
    state_.numero = Variant::single(static_cast<float>(drawWhole(random_.Rnd(), kSquares)));
    // Loads the square before cella and chiave read it below.
    magazzino();
    state_.schema = Variant::single(static_cast<float>(drawWhole(random_.Rnd(), kPatterns)));

    const int p = static_cast<int>(state_.schema.number());
    // Pattern p reveals its three boxes as hints, e.g. p = 4 uses kRevealPatterns[3].
    for (int box : kRevealPatterns[p - 1])
        screen_.setBoxText(box, cella(box).text());
    screen_.showKey(chiave().text());
}

void Calcolo::cmdconferma_Click()
{
    state_.errori = 0;
    for (int k = 1; k <= kCells; ++k) {
        // A wrong box is emptied and counted, so only right answers stay on screen.
        if (screen_.boxText(k) != cella(k).text()) {
            screen_.setBoxText(k, "");
            ++state_.errori;
        }
    }
    if (state_.errori == 0) {
        screen_.showMessage(kBravo);
        for (int k = 1; k <= kCells; ++k)
            screen_.setBoxText(k, "");
        nuovoesercizio();
    } else {
        screen_.showMessage(kCorreggiti);
    }
    // The timer starts in both outcomes; Timer_Timer then clears the message.
    screen_.enableTimer();
    screen_.focusFirstBox();
}

void Calcolo::Timer_Timer()
{
    screen_.showMessage("");
}

int Calcolo::squareIndex() const
{
    // The square number is converted to a whole number (to nearest, ties to
    // even) and must lie in the declared range of the tables.
    const double whole = std::nearbyint(state_.numero.number());
    // Index 0 is allowed: its column is never written, so it reads as empty; 2.5 rounds to 2.
    if (!(whole >= 0 && whole <= kSquares))
        throw SubscriptError("square number " + state_.numero.text() + " outside 0.." + std::to_string(kSquares));
    return static_cast<int>(whole);
}

const Variant& Calcolo::cella(int cell) const
{
    // at() bounds-checks the cell, so a cell outside 0..9 throws std::out_of_range.
    return state_.tabella.at(static_cast<std::size_t>(cell))[static_cast<std::size_t>(squareIndex())];
}

const Variant& Calcolo::chiave() const
{
    return state_.chiavi[static_cast<std::size_t>(squareIndex())];
}

} // namespace puzzle
