// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "accessibility.h"
#include "colours.h"
#include "control_widgets.h"
#include "input_guard.h"
#include "platform.h"
#include "text.h"
#include "widgets.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

// Labels, shapes and images lie beneath every box, button and picture box:
// they are created first.
constexpr bool isWindowless(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Shape || kind == ControlKind::Image;
}

// The device-independent coordinate whose device pixel, as the toolkit
// rounds it, comes nearest to the wanted device pixel.
int nearestLogical(double wantedNative, int origin, qreal ratio)
{
    // Maps a device-independent coordinate to the device pixel the toolkit would give it: the
    // offset from the origin is scaled by the ratio and rounded to the nearest pixel, with halves
    // rounded away from zero.
    auto native = [&](int logical) { return std::lround((logical - origin) * ratio) + origin; };
    // Example with origin 0, ratio 1.5 and wanted 301: the guess is floor(200.67) = 200, and
    // native(200) = 300 while native(201) = 302; both miss by 1.
    const int guess = int(std::floor((wantedNative - origin) / ratio)) + origin;
    int best = guess;
    // The candidates run from guess-1 to guess+2, which covers rounding either way of the floor;
    // the strict comparison means a tie keeps the guess, so the example above returns 200.
    for (int k = guess - 1; k <= guess + 2; ++k)
        if (std::abs(native(k) - wantedNative) < std::abs(native(best) - wantedNative))
            best = k;
    return best;
}

} // namespace

float Screen::Width()
{
    const Display d = platform().primaryDisplay();
    // The native width divided by the ratio gives device-independent pixels, which are then turned
    // into twips. For example, 2880 native pixels at ratio 2 become 1440 pixels times
    // kTwipsPerPixel.
    return static_cast<float>(d.native.width() / d.ratio * kTwipsPerPixel);
}

float Screen::Height()
{
    const Display d = platform().primaryDisplay();
    return static_cast<float>(d.native.height() / d.ratio * kTwipsPerPixel);
}

// design_ keeps a reference to the design, so the FormDesign must outlive the form.
Form::Form(const FormDesign& design)
    : design_(design)
    , window_(std::make_unique<detail::FormWindow>())
{
    installAccessibility();
    QWidget* w = window_.get();
    w->setObjectName(qs(design.name));
    w->setWindowTitle(qs(design.caption));
    // Not a tool window: some window managers leave those unmanaged, never
    // focused.
    w->setWindowFlags(platform().windowFlags());
    w->setFixedSize(pixels(design.clientWidth), pixels(design.clientHeight));
    window_->background = toColor(design.background);
    // After unloading() clears loaded_, state changes of the still-existing window are no longer
    // passed on to the platform.
    window_->onStateChange = [this] {
        if (loaded_)
            platform().windowStateChanged(window_.get());
    };
    window_->onDesktopColours = [this] { applyColours(); };
    // The window manager may be asked for the frame now, to answer while the
    // controls are built.
    platform().windowMade(w);
    // windowMade() comes before this call, so the frame can be asked for while the controls are
    // built.
    buildControls();
    // Must follow buildControls(), because it only walks controls_, which is empty until then.
    applyColours();
}

Form::~Form() = default;

detail::FormWindow* Form::window() const
{
    return window_.get();
}

void Form::buildControls()
{
    // Two passes put the windowless kinds first and keep design order within each group.
    std::vector<const ControlDesign*> order;
    for (const auto& d : design_.controls)
        if (isWindowless(d.kind))
            order.push_back(&d);
    for (const auto& d : design_.controls)
        if (!isWindowless(d.kind))
            order.push_back(&d);

    // built is indexed by position in the design table, not by creation order, so the index in a
    // ControlId still finds its control.
    std::vector<std::unique_ptr<Control>> built(design_.controls.size());
    std::vector<std::pair<int, QWidget*>> tabbed;
    for (const ControlDesign* d : order) {
        auto control = makeControl(*d, *this, window_.get());
        QWidget* widget = widgetOf(*control);
        // Only widgets that can take the focus and have a non-negative tab index join the tab
        // chain.
        if (widget && d->tabIndex >= 0 && widget->focusPolicy() != Qt::NoFocus)
            tabbed.emplace_back(d->tabIndex, widget);
        if (d->cancel) {
            // The design may mark as cancel only a control whose widget is a QPushButton. Esc then
            // clicks that button, but only while this window is the active one.
            auto* button = static_cast<QPushButton*>(widget);
            auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
            esc->setContext(Qt::WindowShortcut);
            QObject::connect(esc, &QShortcut::activated, button, &QPushButton::click);
        }
        // order holds pointers into design_.controls, so the pointer difference gives the
        // control's index in the table.
        built[std::size_t(d - design_.controls.data())] = std::move(control);
    }
    controls_ = std::move(built);

    // std::sort is not stable, so two controls with the same tab index may end up in either order.
    std::sort(tabbed.begin(), tabbed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabbed.size(); ++i)
        QWidget::setTabOrder(tabbed[i - 1].second, tabbed[i].second);
    if (!tabbed.empty())
        tabbed.front().second->setFocus(); // the lowest tab index has the focus when shown
}

Control& Form::controlAt(std::size_t index, std::string_view name) const
{
    // Checking the name as well as the bounds catches an id taken from another form's table. The
    // logic_error that results is reported as an internal error.
    if (index >= controls_.size() || controls_[index]->name() != name)
        throw std::logic_error("form " + std::string(design_.name) + " has no control " + std::string(name));
    return *controls_[index];
}

void Form::applyColours()
{
    for (const auto& c : controls_) {
        QWidget* widget = widgetOf(*c);
        if (!widget)
            continue;
        if (c->kind() == ControlKind::Shape)
            static_cast<detail::ShapeWidget*>(widget)->setOutline(shapeOutline(widget, c->design(), design_.background));
        else
            widget->setPalette(controlPalette(widget, c->design(), design_.background).value_or(QPalette()));
    }
}

float Form::Width() const
{
    const QMargins m = platform().frameExtents(window_.get());
    // The client area's native size plus the frame margins, converted with the primary display's
    // ratio.
    const qreal native = platform().nativeSize(window_.get()).width() + m.left() + m.right();
    return static_cast<float>(native / platform().primaryDisplay().ratio * kTwipsPerPixel);
}

float Form::Height() const
{
    const QMargins m = platform().frameExtents(window_.get());
    const qreal native = platform().nativeSize(window_.get()).height() + m.top() + m.bottom();
    return static_cast<float>(native / platform().primaryDisplay().ratio * kTwipsPerPixel);
}

float Form::Left() const
{
    // Returns the stored value, not a measured position, so it reads back what was last set.
    return static_cast<float>(left_);
}

float Form::Top() const
{
    return static_cast<float>(top_);
}

void Form::setLeft(float twips)
{
    left_ = twips;
    // Clears centred_, so a later placeAgain() keeps this position instead of centring again.
    centred_ = false;
    place();
}

void Form::setTop(float twips)
{
    top_ = twips;
    centred_ = false;
    place();
}

void Form::place()
{
    // The outer corner, in twips from the primary display's corner, becomes
    // the client area's position: in device pixels first, where the frame
    // is measured, then at the device-independent pixel that lands nearest.
    Platform& p = platform();
    // Where the platform does not place windows, Left and Top are still stored but the window does
    // not move.
    if (!p.placesWindows())
        return;
    const Display d = p.primaryDisplay();
    const QPoint inside = p.clientOffset(window_.get());
    // Twips become device-independent pixels, then device pixels via the ratio, offset by the
    // display's native corner and by the frame-to-client offset.
    const double x = d.native.x() + left_ / kTwipsPerPixel * d.ratio + inside.x();
    const double y = d.native.y() + top_ / kTwipsPerPixel * d.ratio + inside.y();
    const QPoint client(nearestLogical(x, d.origin.x(), d.ratio), nearestLogical(y, d.origin.y(), d.ratio));
    // Only the position changes; the fixed size stays.
    window_->setGeometry(QRect(client, window_->size()));
}

void Form::centre()
{
    const float w = Width();
    const float sw = Screen::Width();
    // For example, a screen 19200 twips wide and a form 6000 wide give Left 6600. A form wider
    // than the screen gives a negative Left.
    setLeft(static_cast<float>((static_cast<double>(sw) - w) / 2.0));
    const float h = Height();
    const float sh = Screen::Height();
    setTop(static_cast<float>((static_cast<double>(sh) - h) / 2.0));
    // Set last, because setLeft() and setTop() both clear it.
    centred_ = true;
}

void Form::setCloseHandler(std::function<void()> handler)
{
    window_->onClose = std::move(handler);
}

void Form::present()
{
    if (!prepared_) {
        prepared_ = true;
        platform().prepareWindow(window_.get());
    }
    // Only a hidden window is marked arriving and guarded, so calling Show on a visible form does
    // not guard it again. guardInPress() acts only inside a PressScope.
    if (!window_->isVisible()) {
        window_->arriving = true;
        guardInPress(window_.get());
    }
    // placeAgain is handed on, so the platform can place the window again once it knows the frame.
    platform().present(window_.get(), [this] { placeAgain(); });
}

void Form::placeAgain()
{
    if (centred_)
        centre();
    else
        place();
}

void Form::contentRenewed()
{
    guardInPress(window_.get());
}

bool Form::arriving() const
{
    return window_->arriving;
}

void Form::unloading(bool leaveShown)
{
    // Cleared first, so the state-change callback stops reporting. onClose is dropped so the close
    // box cannot unload the form twice.
    loaded_ = false;
    window_->onClose = nullptr;
    for (const auto& c : controls_)
        if (c->kind() == ControlKind::Timer)
            static_cast<Timer&>(*c).setEnabled(false);
    if (!leaveShown) {
        window_->hide();
        return;
    }
    // Until the screen shown in its place has painted: clicks go through to
    // whatever lies below, and no procedure of this screen runs any more.
    window_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each child gets the attribute as well, so none of the controls takes a click.
    for (QWidget* w : window_->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace runtime
