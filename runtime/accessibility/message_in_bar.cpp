// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Before Qt 6.8 (Debian 12) the toolkit has no announcement of its own: a
// message is a notification in a bar of its own, spoken when it shows. This
// file goes when Debian 12 is no longer built for.

#include "message.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace runtime::detail {
namespace {

// The bar a message stands in for a screen reader, so that the message is
// spoken as it is, without being called a notification. It exists only for
// assistive technology: the window does not list it among its children, and
// the message names it as its parent.
class MessageBarAccessible : public QAccessibleInterface {
public:
    explicit MessageBarAccessible(LabelWidget* message)
        : message_(message)
    {
    }

    bool isValid() const override { return message_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return message_ ? message_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return message_ ? QAccessible::queryAccessibleInterface(message_->parentWidget()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && message_ ? QAccessible::queryAccessibleInterface(message_.data()) : nullptr;
    }
    int childCount() const override { return message_ ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == message_ ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override { return rect().contains(x, y) ? child(0) : nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        return message_ ? QRect(message_->mapToGlobal(QPoint(0, 0)), message_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !message_ || !message_->isVisible();
        return s;
    }

private:
    QPointer<LabelWidget> message_;
};

// A message label, where the toolkit has no announcement of its own: a
// notification in its bar, named by its text and described by what its
// announcement adds; spoken when it shows.
class MessageAccessible : public QAccessibleWidget, public MessageDetail {
public:
    explicit MessageAccessible(LabelWidget* message)
        : QAccessibleWidget(message, QAccessible::Notification)
        , bar_(QAccessible::registerAccessibleInterface(new MessageBarAccessible(message)))
    {
    }
    ~MessageAccessible() override { QAccessible::deleteAccessibleInterface(bar_); }

    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(bar_); }

    QString text(QAccessible::Text t) const override
    {
        return messageText(widget(), t, detail).value_or(QAccessibleWidget::text(t));
    }

private:
    QAccessible::Id bar_;
};

} // namespace

QAccessibleInterface* messageAccessible(LabelWidget* message)
{
    return new MessageAccessible(message);
}

void speakMessage(QLabel* message, const QString&)
{
    QAccessibleEvent shown(message, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace runtime::detail
