// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef _WIN32
// While it lives, the process acts as an ordinary user when it started as the
// superuser, so that permission checks apply to it.
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    bool isOrdinary() const { return !wasSuperuser || changed; }

private:
    bool wasSuperuser;
    bool changed = false;
};
#endif
