// Sort keys for the game's sorted lists.
#include "collation.h"

namespace collation {

QString sortKey(const QString &text) {
    QString key = text.toLower();
    key.replace(QChar(u'ё'), QChar(u'е'));
    return key;
}

} // namespace collation
