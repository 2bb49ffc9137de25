// Share and rating figures from the draws, and their texts in the user's locale.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ratingfigures.h"

namespace {

// The user's locale as it is, without digit grouping: "1234,5", never "1.234,5".
QLocale ungrouped(const QLocale &locale) {
    QLocale result = locale;
    result.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return result;
}

} // namespace

namespace ratings {

float shareFigure(float r1, int n) {
    // The product of a float and a small count is exact in double; one rounding to single.
    return static_cast<float>(static_cast<double>(r1) * n);
}

int shareWholePart(float share) {
    return static_cast<int>(share);
}

float ratingFigure(float r2, int wholePart) {
    return static_cast<float>(static_cast<double>(r2) * wholePart);
}

RatingTexts ratingTexts(float rating, float share, const QLocale &locale) {
    if (rating == 0.0f)
        return {constantText(zeroCaseRating, locale), constantText(zeroCaseShare, locale)};
    return {figureText(rating, locale), figureText(share, locale)};
}

QString figureText(float figure, const QLocale &locale) {
    return ungrouped(locale).toString(static_cast<double>(figure), 'g', 7);
}

QString constantText(double value, const QLocale &locale) {
    return ungrouped(locale).toString(value, 'g', 15);
}

double shareFromText(const QString &text, const QLocale &locale) {
    return ungrouped(locale).toDouble(text);
}

CriticsVerdict criticsVerdict(double shownShare) {
    if (shownShare < criticsThreshold)
        return CriticsVerdict::Low;
    if (shownShare > criticsThreshold)
        return CriticsVerdict::High;
    return CriticsVerdict::None;
}

} // namespace ratings
