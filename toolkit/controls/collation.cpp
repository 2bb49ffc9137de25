// Sort keys for the game's sorted lists.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "collation.h"

namespace collation {

QString sortKey(const QString &text) {
    QString key = text.toLower();
    key.replace(QChar(u'ё'), QChar(u'е'));
    return key;
}

} // namespace collation
