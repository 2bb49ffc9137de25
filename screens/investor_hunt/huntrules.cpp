// The investor hunt's rules and lists.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "huntrules.h"

using namespace Qt::Literals::StringLiterals;

namespace investor_hunt {

int jumpInterval(const QString &amount) {
    // Compared as text, grouping spaces included, so the spelling must match amountTexts exactly.
    // "20000000" would fall through to 600.
    static const QStringList fastest = {u"20 000 000"_s, u"30 000 000"_s, u"40 000 000"_s,
                                        u"50 000 000"_s};
    static const QStringList slowest = {u"10"_s, u"5"_s, u"1"_s};
    if (fastest.contains(amount))
        return 380;
    if (slowest.contains(amount)) // exact texts: "100" is no "10"
        return 700;
    // Covers 100 up to 10 000 000, and also an empty text.
    return 600;
}

// Text that is empty, not a number or beyond the int range yields 0 without any signal, because
// toInt is called without its ok flag.
qint32 readWholeNumber(const QString &text) {
    QString digits = text;
    digits.remove(u' ');
    return digits.toInt();
}

QString writeWholeNumber(qint32 value) {
    return QString::number(value);
}

// "70000000" and "30 000 000" give "100000000": the capital comes in ungrouped, the amount
// grouped, and the result is ungrouped again.
QString addToCapital(const QString &capital, const QString &amount) {
    // At most 19 catches of at most 50 000 000 in one opening: the sum stays below 2^31.
    const qint32 sum = readWholeNumber(capital) + readWholeNumber(amount);
    return writeWholeNumber(sum);
}

QString shareholderEntry(const QString &investor, const QString &amount) {
    return investor + u"- $ "_s + amount;
}

// Changing the spelling of one of the large or small sums here means changing it in jumpInterval
// too.
const QStringList &amountTexts() {
    static const QStringList amounts = {
        u"1"_s,          u"5"_s,          u"10"_s,         u"100"_s,        u"500"_s,
        u"1 000"_s,      u"5 000"_s,      u"10 000"_s,     u"50 000"_s,     u"100 000"_s,
        u"200 000"_s,    u"300 000"_s,    u"400 000"_s,    u"500 000"_s,    u"1 000 000"_s,
        u"5 000 000"_s,  u"10 000 000"_s, u"20 000 000"_s, u"30 000 000"_s, u"40 000 000"_s,
        u"50 000 000"_s,
    };
    return amounts;
}

// The number of names bounds the capital. With 43 investors, 42 catches reach at most 2 100 000
// 000, which still fits qint32; a 44th name would allow 2 150 000 000, which does not.
const QStringList &investorTexts() {
    static const QStringList investors = {
        u"Барни Уэзерби "_s, u"Бражников "_s,    u"Вальдман "_s,      u"Газпром "_s,
        u"Гогиашвили "_s,    u"Гринвуд "_s,      u"Заварзинский "_s,  u"Крутогорский "_s,
        u"Кудеяров "_s,      u"Лукойл "_s,       u"Лукойл-гарант "_s, u"Лупанов "_s,
        u"Огден Пруитт "_s,  u"Остап Бендер "_s, u"Пахомовский "_s,   u"Сайрус Блэквуд "_s,
        u"Сыромятников "_s,  u"Хлыстов "_s,      u"Хэнк Уолтроп "_s,  u"Шпаковский "_s,
    };
    return investors;
}

} // namespace investor_hunt
