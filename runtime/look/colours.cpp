// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

// The standard light scheme: black text, white boxes, light grey buttons. These replace desktop
// colours that fall short of the contrast ratio. A shape with no background of its own is checked
// against the white fill.
const QColor kStandardText(0, 0, 0);
const QColor kStandardBase(255, 255, 255);
const QColor kStandardButton(240, 240, 240);
const QColor kStandardFill(255, 255, 255);

// Turns an 8-bit sRGB channel into linear light, as WCAG 2 defines it. For example, 255 gives 1.0,
// while 10 (10/255 ≈ 0.039, at or below 0.04045) takes the straight segment and gives about 0.003.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A pair of colours (text on background) from the desktop, kept together
// while readable, else both from the standard light scheme.
void pair(QPalette& palette, QPalette::ColorRole text, QPalette::ColorRole background, const QColor& standardText,
    const QColor& standardBackground)
{
    // Both the Active and Inactive groups must pass. When either falls short, text and background
    // are replaced together in every group, so desktop text never lands on a standard background
    // or the other way round.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        if (contrastRatio(palette.color(group, text), palette.color(group, background)) < kTextContrast) {
            palette.setColor(text, standardText);
            palette.setColor(background, standardBackground);
            return;
        }
    }
}

void text(QPalette& palette, QPalette::ColorRole role, const QColor& on)
{
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        // Only the text role is replaced, with black, because the background here is the design's
        // own (or the form's), not the desktop's.
        if (contrastRatio(palette.color(group, role), on) < kTextContrast) {
            palette.setColor(role, kStandardText);
            return;
        }
    }
}

} // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    // The ratio is symmetric and at least 1. Black on white gives (1 + 0.05) / (0 + 0.05) = 21,
    // and equal colours give 1.
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable(const QColor& desktop, std::initializer_list<QColor> backgrounds, double ratio, const QColor& standard)
{
    // The first background that falls short decides, and an empty list keeps the desktop colour.
    for (const QColor& b : backgrounds)
        if (contrastRatio(desktop, b) < ratio)
            return standard;
    return desktop;
}

QColor toColor(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

std::optional<QPalette> controlPalette(const QWidget* widget, const ControlDesign& d, Rgb formBackground)
{
    const QPalette desktop = QApplication::palette(widget);
    QPalette palette = desktop;
    // A control without its own background is checked against the form's, but its Window role is
    // left to the desktop.
    const QColor background = toColor(d.background.value_or(formBackground));
    if (d.background)
        palette.setColor(QPalette::Window, background);
    switch (d.kind) {
    case ControlKind::Label:
        // A label's designed foreground is taken as it is, without a contrast check.
        if (d.foreground)
            palette.setColor(QPalette::WindowText, toColor(*d.foreground));
        else
            text(palette, QPalette::WindowText, background);
        break;
    case ControlKind::TextBox:
        pair(palette, QPalette::Text, QPalette::Base, kStandardText, kStandardBase);
        break;
    case ControlKind::CommandButton:
        pair(palette, QPalette::ButtonText, QPalette::Button, kStandardText, kStandardButton);
        break;
    default:
        break;
    }
    // Left as the desktop's own: the style keeps what it has painted with a
    // palette, so controls sharing the desktop's are drawn once for all.
    if (palette.resolveMask() == 0)
        return std::nullopt;
    return palette;
}

QColor shapeOutline(const QWidget* widget, const ControlDesign& d, Rgb formBackground)
{
    const QColor desktop = QApplication::palette(widget).color(QPalette::WindowText);
    // The outline must stand out both from the form and from the fill inside the shape.
    const QColor fill = d.background ? toColor(*d.background) : kStandardFill;
    return readable(desktop, {toColor(formBackground), fill}, kOutlineContrast, kStandardText);
}

} // namespace runtime
