// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFailure.h"

// Makes a sentence of the shared failure text: a capital first, if there is any text, and a full
// stop.
QString fileFailureSentence(grodomat::FileDeed deed, const QString &fileName, int code)
{
    QString text =
        QString::fromStdString(grodomat::polishFileFailure(deed, fileName.toStdString(), code));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + u'.';
}
