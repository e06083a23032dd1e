// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt 6.8 and later: the toolkit announces a message through the accessibility
// bus's own announcement, which a screen reader speaks as it is.

#include "message.h"

#include <QAccessibleWidget>

namespace runtime::detail {
namespace {

// A message label: plain text.
class MessageAccessible : public QAccessibleWidget, public MessageDetail {
public:
    explicit MessageAccessible(LabelWidget* message)
        : QAccessibleWidget(message, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return messageText(widget(), t, detail).value_or(QAccessibleWidget::text(t));
    }
};

} // namespace

QAccessibleInterface* messageAccessible(LabelWidget* message)
{
    return new MessageAccessible(message);
}

void speakMessage(QLabel* message, const QString& detail)
{
    QAccessibleAnnouncementEvent said(message, detail.isEmpty() ? message->text() : message->text() + u' ' + detail);
    QAccessible::updateAccessibility(&said);
}

} // namespace runtime::detail
