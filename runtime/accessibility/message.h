// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A message label as assistive technology meets it: named by its text,
// described by what its announcement adds (the summary lines set with it),
// and spoken when it is announced. How it is spoken depends on the toolkit's
// version: one file per variant.

#include "widgets.h"

#include <QAccessible>
#include <QString>

#include <optional>

namespace runtime::detail {

// What the interface of a message label holds in every variant.
class MessageDetail {
public:
    QString detail; // what the announcement adds to the message

protected:
    ~MessageDetail() = default;
};

// The message label's name and description, where they are its own.
inline std::optional<QString> messageText(const QWidget* label, QAccessible::Text t, const QString& detail)
{
    if (t == QAccessible::Name && label->accessibleName().isEmpty())
        return static_cast<const QLabel*>(label)->text();
    if (t == QAccessible::Description)
        return detail;
    return std::nullopt;
}

// The interface of a message label, a MessageDetail.
QAccessibleInterface* messageAccessible(LabelWidget* message);

// Has the message spoken, followed by detail.
void speakMessage(QLabel* message, const QString& detail);

} // namespace runtime::detail
