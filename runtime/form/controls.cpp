// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include "accessibility.h"
#include "control_widgets.h"
#include "colours.h"
#include "fonts.h"
#include "form.h"
#include "input_guard.h"
#include "text.h"
#include "widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <limits>
#include <memory>
#include <stdexcept>

namespace runtime {
namespace {

// Truncates each twip value to whole pixels through pixels(): a Left of 1000 twips gives 66 pixels
// (1000 / 15 = 66.67).
QRect designRect(const ControlDesign& d)
{
    return {pixels(d.place.left), pixels(d.place.top), pixels(d.place.width), pixels(d.place.height)};
}

// Only Centre centres; every other alignment is left.
Qt::Alignment horizontalAlignment(const ControlDesign& d)
{
    return d.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Settings every visible control takes from its design row.
template <class W> W* build(W* w, const ControlDesign& d)
{
    w->setObjectName(qs(d.name));
    w->setGeometry(designRect(d));
    if (d.font)
        w->setFont(toFont(*d.font));
    // No colour is set here: the widget is only made to paint its palette's background behind
    // itself.
    if (d.background)
        w->setAutoFillBackground(true);
    if (!d.accessibleName.empty())
        w->setAccessibleName(qs(d.accessibleName));
    return w;
}

} // namespace

// The form is checked when the signal is handled, so a click or tick delivered after its form was
// unloaded runs nothing.
void Control::raise(const Procedure& procedure) const
{
    if (form_.isLoaded())
        runProcedure(procedure);
}

namespace {

// The widget behind a control that has one.
class Held {
public:
    // widgetOf reaches a control's widget by casting to Held; TimerControl does not derive from
    // it.
    virtual QWidget* widget() const = 0;

protected:
    // Protected and non-virtual: a control is never deleted through a Held pointer, only as a
    // Control.
    ~Held() = default;
};

class ButtonControl final : public CommandButton, public Held {
public:
    ButtonControl(const ControlDesign& d, Form& form, QWidget* parent)
        : CommandButton(d, form)
        , button_(build(new QPushButton(parent), d))
    {
        // A graphical button without a picture path shows neither caption nor icon.
        if (!d.graphical) {
            button_->setText(qs(d.caption));
            button_->setFont(toFont(d.font.value_or(kDefaultDialogFont)));
        } else if (!d.picture.empty()) {
            // The picture is drawn centred on the button face in place of a caption.
            const qreal ratio = button_->devicePixelRatioF();
            // The picture is rendered at the button's device pixel ratio, while the icon size
            // stays the picture's natural size in device-independent pixels.
            const Picture picture(qs(d.picture), ratio);
            button_->setIcon(QIcon(QPixmap::fromImage(picture.image(ratio))));
            button_->setIconSize(picture.naturalSize().toSize());
        }
        // Enter presses a button only while it has the focus: never a default
        // button of the window.
        button_->setAutoDefault(true);
        // The button is the connection's context, so the connection goes with the widget; a
        // PressScope lives for the whole Click procedure.
        QObject::connect(button_, &QPushButton::clicked, button_, [this] {
            PressScope press;
            raise(click_);
        });
    }
    QWidget* widget() const override { return button_; }

private:
    QPushButton* button_;
};

class BoxControl final : public TextBox, public Held {
public:
    BoxControl(const ControlDesign& d, Form& form, QWidget* parent)
        : TextBox(d, form)
        , edit_(build(new detail::BoxWidget(parent), d))
    {
        edit_->setAlignment(horizontalAlignment(d) | Qt::AlignVCenter);
        // Lifts the line edit's default limit of 32767 characters.
        edit_->setMaxLength(std::numeric_limits<int>::max()); // no limit on what is typed
    }
    QWidget* widget() const override { return edit_; }

    // toStdString yields UTF-8, as TextBox::Text promises.
    std::string Text() const override { return edit_->text().toStdString(); }
    void setText(std::string_view text) override { edit_->setText(qs(text)); }
    // Unlike a Tab focus reason, OtherFocusReason leaves the box's text unselected.
    void SetFocus() override { edit_->setFocus(Qt::OtherFocusReason); }

private:
    QLineEdit* edit_;
};

class LabelControl final : public Label, public Held {
public:
    LabelControl(const ControlDesign& d, Form& form, QWidget* parent)
        : Label(d, form)
        , label_(build(new detail::LabelWidget(parent, d), d))
    {
        // Plain text, so a caption holding markup-like characters shows exactly as given.
        label_->setTextFormat(Qt::PlainText);
        label_->setText(qs(d.caption));
        label_->setWordWrap(true);
        label_->setAlignment(horizontalAlignment(d) | Qt::AlignTop);
        label_->setFocusPolicy(Qt::NoFocus);
        if (d.border) {
            label_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            label_->setLineWidth(1);
        }
    }
    QWidget* widget() const override { return label_; }

    // The text is set first so the announcement speaks the new caption, and retell follows
    // announce so the summary line is spoken after the message; a label that is both a message and
    // a summary line does both.
    void setCaption(std::string_view caption) override
    {
        label_->setText(qs(caption));
        if (design().message && !caption.empty())
            announce(label_); // a message wiped is not spoken
        if (design().summaryLine > 0)
            retell(label_);
    }

private:
    QLabel* label_;
};

// A picture box, an image or a shape: a widget, built, and nothing the
// program calls.
template <class Kind> class PlainControl final : public Kind, public Held {
public:
    // The widget arrives already built and configured by pictureControl or shapeControl.
    PlainControl(const ControlDesign& d, Form& form, QWidget* widget)
        : Kind(d, form)
        , widget_(widget)
    {
    }
    QWidget* widget() const override { return widget_; }

private:
    QWidget* widget_;
};

class TimerControl final : public Timer {
public:
    TimerControl(const ControlDesign& d, Form& form, QWidget* parent)
        : Timer(d, form)
        , timer_(new QTimer(parent))
    {
        timer_->setObjectName(qs(d.name));
        timer_->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
        timer_->setInterval(d.interval);
        // Ticks go through raise, so none runs a procedure after the form is unloaded; the timer,
        // a child of parent, is destroyed with it.
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] { raise(tick_); });
    }

    void setEnabled(bool enabled) override
    {
        // start() on a running timer restarts the count, so enabling twice still puts the next
        // tick a whole interval away; an interval of 0 fires whenever the event loop has nothing
        // pending.
        if (enabled)
            timer_->start();
        else
            timer_->stop();
    }

private:
    QTimer* timer_;
};

std::unique_ptr<Control> pictureControl(const ControlDesign& d, Form& form, QWidget* parent)
{
    auto* widget = build(new detail::PictureWidget(parent, qs(d.picture), runProcedure), d);
    // A picture box takes the focus by Tab and by click; an image never does.
    if (d.kind == ControlKind::PictureBox) {
        widget->setFocusPolicy(Qt::StrongFocus);
        return std::make_unique<PlainControl<PictureBox>>(d, form, widget);
    }
    widget->setFocusPolicy(Qt::NoFocus);
    return std::make_unique<PlainControl<Image>>(d, form, widget);
}

std::unique_ptr<Control> shapeControl(const ControlDesign& d, Form& form, QWidget* parent)
{
    // The fill is the design background, white when none is given; autofill is switched off again
    // after build because the widget paints its own fill.
    auto* widget = build(new detail::ShapeWidget(parent, toColor(d.background.value_or(Rgb{255, 255, 255}))), d);
    widget->setAutoFillBackground(false);
    widget->setFocusPolicy(Qt::NoFocus);
    return std::make_unique<PlainControl<Shape>>(d, form, widget);
}

} // namespace

std::unique_ptr<Control> makeControl(const ControlDesign& d, Form& form, QWidget* parent)
{
    // Every kind returns here; the throw is reached only by a value outside the enumeration.
    switch (d.kind) {
    case ControlKind::CommandButton: return std::make_unique<ButtonControl>(d, form, parent);
    case ControlKind::TextBox: return std::make_unique<BoxControl>(d, form, parent);
    case ControlKind::Label: return std::make_unique<LabelControl>(d, form, parent);
    case ControlKind::PictureBox:
    case ControlKind::Image: return pictureControl(d, form, parent);
    case ControlKind::Shape: return shapeControl(d, form, parent);
    case ControlKind::Timer: return std::make_unique<TimerControl>(d, form, parent);
    }
    throw std::logic_error("control " + std::string(d.name) + " has no kind");
}

QWidget* widgetOf(const Control& control)
{
    // A timer is not a Held, so it yields nullptr.
    const auto* held = dynamic_cast<const Held*>(&control);
    return held ? held->widget() : nullptr;
}


} // namespace runtime
