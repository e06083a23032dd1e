// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace runtime::x11 {

// xcb hands every reply over to be freed with free().
template <class T> struct Reply {
    T* p;
    explicit Reply(T* r)
        : p(r)
    {
    }
    ~Reply() { std::free(p); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// A property's 32-bit values; none when unset or of another format.
inline std::vector<uint32_t> propertyValues(xcb_get_property_reply_t* reply)
{
    Reply<xcb_get_property_reply_t> r(reply);
    std::vector<uint32_t> v;
    if (r && r->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(r.p));
        v.assign(data, data + xcb_get_property_value_length(r.p) / 4);
    }
    return v;
}

} // namespace runtime::x11
