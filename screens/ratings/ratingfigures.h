// The invented share and rating figures, how they are written into and read from text, and the
// critics' verdict on a share.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

namespace ratings {

// Shown instead of the figures when the rating comes out as nothing at all.
constexpr double zeroCaseRating = 0.001;
constexpr double zeroCaseShare = 1.011;

// The share a = r1 x n, kept in single precision: 0 <= a < n.
float shareFigure(float r1, int n);
// The integer part of the share, the ceiling of the rating.
int shareWholePart(float share);
// The rating c = r2 x k, kept in single precision: 0 when k is 0, else below k.
float ratingFigure(float r2, int wholePart);

// What the two boxes show for a rating and a share.
struct RatingTexts {
    QString rating;
    QString share;
};
// A rating of exactly 0 shows the two constants; otherwise each figure as it is.
RatingTexts ratingTexts(float rating, float share, const QLocale &locale);

// A single-precision figure in the locale's general format: at most 7 significant digits, its
// decimal separator, no digit grouping, no trailing zeros. Below 0.0001 it takes exponent form.
QString figureText(float figure, const QLocale &locale);
// A double-precision number the same way, with up to 15 significant digits.
QString constantText(double value, const QLocale &locale);
// A share read back by the locale that wrote it, so that the number read is the number shown.
double shareFromText(const QString &text, const QLocale &locale);

// Which critics speak of a share: those of a low share below 15, those of a high share above 15,
// none at exactly 15.
enum class CriticsVerdict { Low, None, High };

// The share at which the critics hold their tongues, in percent of all viewers.
constexpr double criticsThreshold = 15.0;

// The verdict on a share as the share box shows it, read back by shareFromText: a share whose text
// reads 15 gives none, whatever the figure behind the text was.
CriticsVerdict criticsVerdict(double shownShare);

} // namespace ratings
