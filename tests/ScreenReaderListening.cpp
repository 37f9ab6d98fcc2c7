// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenReaderListening.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// Reaches the platform plugin through Qt's private API, so a QGuiApplication must already exist;
// where the plugin offers no accessibility, nothing happens.
void setScreenReaderListening(bool listening)
{
    if (QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(listening);
}
