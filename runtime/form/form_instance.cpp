// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_instance.h"

#include "application.h"
#include "display_watcher.h"
#include "platform.h"
#include "widgets.h"
#include "window_keeper.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <utility>
#include <vector>

namespace runtime {
namespace {

std::vector<FormInstanceBase*>& loadedInstances()
{
    static std::vector<FormInstanceBase*> instances;
    return instances;
}

bool unloadingAll = false;

// The screen just shown, still to paint, that a screen being unloaded waits
// for where the platform wants it so.
Form* successorOf(const Form& leaving)
{
    if (unloadingAll || !platform().keepsLeavingWindowUntilPainted())
        return nullptr;
    for (FormInstanceBase* other : loadedInstances())
        if (Form* f = other->loadedForm(); f && f != &leaving && f->arriving())
            return f;
    return nullptr;
}

} // namespace

int FormInstanceBase::loadedCount()
{
    return static_cast<int>(loadedInstances().size());
}

// When the displays change (a projector connected, the resolution changed,
// the primary moved), every loaded screen is placed again as a load would
// place it now.
static void followDisplays()
{
    static const bool following = [] {
        onDisplaysChanged(DisplayListener::Places, [] {
            for (FormInstanceBase* instance : loadedInstances())
                if (Form* f = instance->loadedForm())
                    f->placeAgain();
        });
        return true;
    }();
    Q_UNUSED(following);
}

void FormInstanceBase::loaded(Form& form)
{
    if (qApp)
        followDisplays();
    loadedInstances().push_back(this);
    form.setCloseHandler([this] { Unload(); });
}

void FormInstanceBase::unloaded(std::unique_ptr<Form> form)
{
    auto& all = loadedInstances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    Form* successor = successorOf(*form);
    form->unloading(successor != nullptr);
    QWidget* window = form->window();
    LeavingWindow* held = holdLeaving(window, successor ? successor->window() : nullptr, std::move(form));
    if (successor)
        QObject::connect(successor->window(), &detail::FormWindow::firstFrameShown, window,
            [held] { successorPainted(held); });
    if (all.empty())
        lastScreenUnloaded();
}

void FormInstanceBase::unloadAll()
{
    unloadingAll = true;
    while (!loadedInstances().empty())
        loadedInstances().back()->Unload();
    unloadingAll = false;
}

} // namespace runtime
