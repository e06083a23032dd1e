// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a form builds its controls over the toolkit's widgets.

#include "design.h"

#include <memory>

class QWidget;

namespace runtime {

class Control;
class Form;

// A control of its row's kind, its widget a child of parent.
std::unique_ptr<Control> makeControl(const ControlDesign& design, Form& form, QWidget* parent);

// The widget behind a control (nullptr for a timer).
QWidget* widgetOf(const Control& control);

} // namespace runtime
