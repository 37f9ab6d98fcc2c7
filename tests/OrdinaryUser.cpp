// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrdinaryUser.h"

#ifndef _WIN32
#include <cstdlib>
#include <unistd.h>

OrdinaryUser::OrdinaryUser() : wasSuperuser(::geteuid() == 0)
{
    constexpr uid_t Nobody = 65534;
    changed = wasSuperuser && ::seteuid(Nobody) == 0;
}

OrdinaryUser::~OrdinaryUser()
{
    if (changed && ::seteuid(0) != 0)
        std::abort(); // cannot become the superuser again: nothing after this is to be trusted
}
#endif
