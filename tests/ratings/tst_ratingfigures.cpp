// The share and rating figures from the draws, and their texts in the user's locale.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ratings/ratingfigures.h"

#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace ratings;

// Checks the path from two draws to a verdict. The first draw times 41 gives the share, and the
// share's whole part times the second draw gives the rating. Both are then written as text in a
// locale, with a fixed pair of constants when the rating is zero, and the share text is read back
// as a double and compared with 15. Most tests take their rows from a data method and rebuild the
// locale from its name, so writing and reading use the same one. The sweep of draws builds its own
// inputs in nested loops.
Q_DECLARE_METATYPE(ratings::CriticsVerdict)

namespace {

constexpr int programmes = 41;
constexpr float largestDraw = 0x1.fffffep-1f;   // the largest single below 1
constexpr float smallestDraw = 0x1p-24f;        // the mixing engine's smallest step
constexpr float shareOfOne = 0x1.8f9c1ap-6f;    // the smallest r1 with r1 x 41 = 1
constexpr float shareBelowOne = 0x1.8f9c18p-6f; // r1 x 41 = 0.99999994

// The four locales the texts are checked under, with the decimal separator each one writes.
struct LocaleCase {
    // Passed to QLocale to build the locale, and also used as a prefix in row names so that a
    // failure tells which locale broke.
    const char *name;
    QChar point;
};
// Most locale tables loop over this array, so an added locale extends them by itself. The
// exponent-form table lists its locales by hand and has to be extended separately.
constexpr LocaleCase localeCases[] = {
    {"C", u'.'}, {"en_US", u'.'}, {"ru_RU", u','}, {"de_DE", u','}};

// Replaces every dot, so the text passed in may hold a dot only as its decimal point. A whole
// number such as "20" comes back unchanged.
QString withPoint(const char *text, QChar point) {
    return QString::fromLatin1(text).replace(u'.', point);
}

} // namespace

// Qt Test pairs a test slot with the slot of the same name ending in _data, and runs the test once
// for each row that slot adds. Both names must change together, or QFETCH finds no data.
class RatingFiguresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figuresFollowTheDraws_data();
    void figuresFollowTheDraws();
    void ratingStaysBelowTheShareOverASweepOfDraws();

    void figuresAreWrittenWithAtMostSevenDigitsInTheLocale_data();
    void figuresAreWrittenWithAtMostSevenDigitsInTheLocale();
    void aTinyRatingTakesExponentForm_data();
    void aTinyRatingTakesExponentForm();
    void zeroRatingShowsTheTwoConstantsInTheLocale_data();
    void zeroRatingShowsTheTwoConstantsInTheLocale();

    void shareIsReadBackByTheLocaleThatWroteIt_data();
    void shareIsReadBackByTheLocaleThatWroteIt();
    void everyShareReadsBackAsTheNumberShown_data();
    void everyShareReadsBackAsTheNumberShown();

    void criticsJudgeTheShareByItsSideOfFifteen_data();
    void criticsJudgeTheShareByItsSideOfFifteen();
    void criticsJudgeTheShareAsTheBoxShowsIt_data();
    void criticsJudgeTheShareAsTheBoxShowsIt();
};

// The rating uses the whole part, not the share itself: draws 0.5 and 0.25 give share 20.5, whole
// part 20 and rating 5, where the full share would have given 5.125.
void RatingFiguresTest::figuresFollowTheDraws_data() {
    QTest::addColumn<float>("r1");
    QTest::addColumn<float>("r2");
    QTest::addColumn<float>("share");
    QTest::addColumn<int>("wholePart");
    QTest::addColumn<float>("rating");
    QTest::newRow("no share at all") << 0.0f << 0.7f << 0.0f << 0 << 0.0f;
    QTest::newRow("share below one leaves no rating") << 0.02f << 0.7f << 0.82f << 0 << 0.0f;
    QTest::newRow("rating draw of zero") << 0.5f << 0.0f << 20.5f << 20 << 0.0f;
    QTest::newRow("halves and quarters") << 0.5f << 0.25f << 20.5f << 20 << 5.0f;
    QTest::newRow("products rounded to single") << 0.3f << 0.3f << 12.3f << 12 << 3.6000001f;
    // This row and the next use neighbouring singles as the first draw. One step moves the share
    // from 0.99999994 to 1, which moves the whole part from 0 to 1 and turns no rating into 0.5.
    QTest::newRow("share just below one") << shareBelowOne << 0.5f << 0.99999994f << 0 << 0.0f;
    QTest::newRow("share of exactly one") << shareOfOne << 0.5f << 1.0f << 1 << 0.5f;
    // The exact product is about 40.9999976, but singles near 41 lie about 3.8e-6 apart, so it
    // rounds to 40.9999962 and not up to 41. The whole part therefore stays at 40.
    QTest::newRow("largest draws")
        << largestDraw << largestDraw << 40.9999962f << 40 << 39.9999962f;
    QTest::newRow("smallest rating") << 0.03f << smallestDraw << 1.23f << 1 << smallestDraw;
}

// QCOMPARE treats floats as equal when they are very close, so it would accept 0.99999994 for 1.
// The integer comparison of the whole part is what separates those two rows.
void RatingFiguresTest::figuresFollowTheDraws() {
    QFETCH(float, r1);
    QFETCH(float, r2);
    QFETCH(float, share);
    QFETCH(int, wholePart);
    QFETCH(float, rating);
    const float a = shareFigure(r1, programmes);
    QCOMPARE(a, share);
    QCOMPARE(shareWholePart(a), wholePart);
    QCOMPARE(ratingFigure(r2, shareWholePart(a)), rating);
}

// Invariant: apart from the zero case, 1 <= share and 0 < rating < share as figures, and the
// rating as shown never reads above the share as shown.
void RatingFiguresTest::ratingStaysBelowTheShareOverASweepOfDraws() {
    QList<float> r1s;
    // Steps of 1/1024 are exact in single precision. Up to i = 24 the share stays below one (about
    // 0.96), and from i = 25 it is above one, so both branches are covered before the edge draws
    // are added.
    for (int i = 0; i < 1024; ++i)
        r1s << static_cast<float>(i) / 1024.0f;
    r1s << largestDraw << smallestDraw << shareOfOne << shareBelowOne;
    QList<float> r2s;
    for (int j = 0; j < 256; ++j)
        r2s << static_cast<float>(j) / 256.0f;
    // The two largest singles below 1 bring the rating as close to the whole part as it can get,
    // which is where rounding could lift it up to the share. The smallest draw tests the other
    // end, where a rating must still be above zero.
    r2s << largestDraw << std::nextafter(largestDraw, 0.0f) << smallestDraw;

    const QLocale c = QLocale::c();
    for (float r1 : r1s) {
        const float share = shareFigure(r1, programmes);
        const int wholePart = shareWholePart(share);
        QVERIFY(share >= 0.0f && share < 41.0f);
        // The upper limit of 40 relies on the share staying below 41 after rounding. A whole part
        // no greater than the share is what keeps the rating under it.
        QVERIFY(wholePart >= 0 && wholePart <= 40 && wholePart <= share);
        for (float r2 : r2s) {
            const QString draws = u"r1 %1 r2 %2"_s.arg(r1, 0, 'a').arg(r2, 0, 'a');
            const float rating = ratingFigure(r2, wholePart);
            // No rating exactly when the share is below one or the rating draw is zero.
            QVERIFY2((rating == 0.0f) == (share < 1.0f || r2 == 0.0f), qPrintable(draws));
            // With no rating, the texts are the two constants and not these figures, so comparing
            // them would say nothing about the draws.
            if (rating == 0.0f)
                continue;
            QVERIFY2(share >= 1.0f && rating > 0.0f && rating < share, qPrintable(draws));
            const RatingTexts texts = ratingTexts(rating, share, c);
            // Equality is allowed here although the figures differ strictly, because seven digits
            // can merge them: 39.9999962 and 40 are both written as "40".
            QVERIFY2(shareFromText(texts.rating, c) <= shareFromText(texts.share, c),
                     qPrintable(draws + u": "_s + texts.rating + u" above "_s + texts.share));
        }
    }
}

// Expected texts are stored once with a dot and converted for each locale, giving every figure a
// row in all four. Several rows sit where the seventh digit decides: 14.99999905 rounds up to
// "15", while 14.99999 keeps its digits.
void RatingFiguresTest::figuresAreWrittenWithAtMostSevenDigitsInTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("figure");
    QTest::addColumn<QString>("text");
    struct Row {
        const char *what;
        float figure;
        const char *text;
    };
    const Row rows[] = {
        {"a half", 20.5f, "20.5"},
        {"a whole number has no separator", 20.0f, "20"},
        {"no trailing zeros", 12.3f, "12.3"},
        {"seven digits of a third", 1.0f / 3.0f, "0.3333333"},
        {"seven digits of an eighth digit", 3.6000001f, "3.6"},
        {"the single just below 15 reads 15", std::nextafter(15.0f, 0.0f), "15"},
        {"a share that stays below 15", 14.99999f, "14.99999"},
        {"a share just above 15", 15.0000057f, "15.00001"},
        {"the largest share reads 41", 40.9999962f, "41"},
        {"no digit grouping", 1234.5f, "1234.5"},
        {"the smallest rating in plain form", 0.0001f, "0.0001"},
    };
    for (const LocaleCase &locale : localeCases)
        for (const Row &row : rows)
            QTest::addRow("%s: %s", locale.name, row.what)
                << QString::fromLatin1(locale.name) << row.figure
                << withPoint(row.text, locale.point);
}

void RatingFiguresTest::figuresAreWrittenWithAtMostSevenDigitsInTheLocale() {
    QFETCH(QString, locale);
    QFETCH(float, figure);
    QFETCH(QString, text);
    QCOMPARE(figureText(figure, QLocale(locale)), text);
}

// The texts are spelled out because the locales differ in more than the separator: C writes a
// small "e", the other three a capital "E". Swapping the point alone would give wrong
// expectations.
void RatingFiguresTest::aTinyRatingTakesExponentForm_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("C") << u"C"_s << u"5.960464e-08"_s;
    QTest::newRow("en_US") << u"en_US"_s << u"5.960464E-08"_s;
    QTest::newRow("ru_RU") << u"ru_RU"_s << u"5,960464E-08"_s;
    QTest::newRow("de_DE") << u"de_DE"_s << u"5,960464E-08"_s;
}

// The figure is 2 to the power -24, about 5.9604645e-08, which becomes 5.960464 with its exponent
// when cut to seven digits.
void RatingFiguresTest::aTinyRatingTakesExponentForm() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(figureText(smallestDraw, QLocale(locale)), text);
}

void RatingFiguresTest::zeroRatingShowsTheTwoConstantsInTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("share");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("shareText");
    // The two shares stand for the two ways to get no rating: 0.82 has whole part 0, while 20.5
    // needs a second draw of zero.
    for (const LocaleCase &locale : localeCases) {
        // The share figure does not matter: with no rating, both boxes show the constants.
        for (float share : {0.82f, 20.5f})
            QTest::addRow("%s, share %g", locale.name, static_cast<double>(share))
                << QString::fromLatin1(locale.name) << share << withPoint("0.001", locale.point)
                << withPoint("1.011", locale.point);
    }
}

void RatingFiguresTest::zeroRatingShowsTheTwoConstantsInTheLocale() {
    QFETCH(QString, locale);
    QFETCH(float, share);
    QFETCH(QString, rating);
    QFETCH(QString, shareText);
    const RatingTexts texts = ratingTexts(0.0f, share, QLocale(locale));
    QCOMPARE(texts.rating, rating);
    QCOMPARE(texts.share, shareText);
    // Ties the literal texts to the constants themselves, so changing a constant without its
    // expected text fails here, as does a ratingTexts that writes something else.
    QCOMPARE(constantText(zeroCaseRating, QLocale(locale)), rating);
    QCOMPARE(constantText(zeroCaseShare, QLocale(locale)), shareText);
}

// The texts are written by hand instead of coming from figureText, so an error in reading cannot
// be hidden by a matching error in writing.
void RatingFiguresTest::shareIsReadBackByTheLocaleThatWroteIt_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    for (const LocaleCase &locale : localeCases) {
        const QString name = QString::fromLatin1(locale.name);
        QTest::addRow("%s: the zero-case share", locale.name)
            << name << withPoint("1.011", locale.point) << 1.011;
        QTest::addRow("%s: a whole 15", locale.name) << name << u"15"_s << 15.0;
        QTest::addRow("%s: just below 15", locale.name)
            << name << withPoint("14.99999", locale.point) << 14.99999;
        QTest::addRow("%s: just above 15", locale.name)
            << name << withPoint("15.00001", locale.point) << 15.00001;
        QTest::addRow("%s: seven digits", locale.name)
            << name << withPoint("0.3333333", locale.point) << 0.3333333;
    }
}

void RatingFiguresTest::shareIsReadBackByTheLocaleThatWroteIt() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    // For doubles QCOMPARE allows a relative difference of about one part in 10^12, far less than
    // the gap between 14.99999 and 15, so these values cannot pass for one another.
    QCOMPARE(shareFromText(text, QLocale(locale)), value);
}

void RatingFiguresTest::everyShareReadsBackAsTheNumberShown_data() {
    QTest::addColumn<QString>("locale");
    for (const LocaleCase &locale : localeCases)
        QTest::newRow(locale.name) << QString::fromLatin1(locale.name);
}

// Whatever share is written, reading it gives the number the text shows, and that number lies
// on the same side of 15 as the text says.
void RatingFiguresTest::everyShareReadsBackAsTheNumberShown() {
    QFETCH(QString, locale);
    const QLocale user(locale);
    // Covers shares from 0 to about 40.998 in steps of 0.00205. They go straight to figureText, so
    // a share of 0 is written as a figure and not replaced by the zero-case constant.
    for (int i = 0; i < 20000; ++i) {
        const float share = shareFigure(static_cast<float>(i) / 20000.0f, programmes);
        const QString text = figureText(share, user);
        const double read = shareFromText(text, user);
        // Narrowing to single must not change the text. This works because singles are spaced more
        // finely than seven digits here: near 9 they are about 9.5e-7 apart, while the text moves
        // in steps of 1e-6.
        QCOMPARE(figureText(static_cast<float>(read), user), text);
        // Seven digits are off by at most half a unit of the seventh.
        QVERIFY2(std::abs(read - static_cast<double>(share)) <= 5e-7 * share + 1e-12,
                 qPrintable(text));
    }
    // The zero-case share is written by constantText, so the loop above does not reach it. It must
    // also read back below 15, which is what makes its verdict Low.
    const double zeroCase = shareFromText(constantText(zeroCaseShare, user), user);
    QCOMPARE(zeroCase, zeroCaseShare);
    QVERIFY(zeroCase < 15.0);
}

// The neighbouring doubles on either side of 15 show that the comparison is exact: None belongs to
// 15 alone, with no tolerance around it.
void RatingFiguresTest::criticsJudgeTheShareByItsSideOfFifteen_data() {
    QTest::addColumn<double>("share");
    QTest::addColumn<CriticsVerdict>("verdict");
    QTest::newRow("no share") << 0.0 << CriticsVerdict::Low;
    QTest::newRow("the zero case's share") << zeroCaseShare << CriticsVerdict::Low;
    QTest::newRow("the largest double below 15")
        << std::nextafter(15.0, 0.0) << CriticsVerdict::Low;
    QTest::newRow("exactly 15") << 15.0 << CriticsVerdict::None;
    QTest::newRow("the smallest double above 15")
        << std::nextafter(15.0, 16.0) << CriticsVerdict::High;
    QTest::newRow("the largest share")
        << static_cast<double>(largestDraw) * programmes << CriticsVerdict::High;
}

void RatingFiguresTest::criticsJudgeTheShareByItsSideOfFifteen() {
    QFETCH(double, share);
    QFETCH(CriticsVerdict, verdict);
    QCOMPARE(criticsVerdict(share), verdict);
}

void RatingFiguresTest::criticsJudgeTheShareAsTheBoxShowsIt_data() {
    // Figures close to 15 as the share box writes them, then read back: the verdict goes by the
    // text, so a figure a step away from 15 that is shown as 15 gives none.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("share");
    QTest::addColumn<CriticsVerdict>("verdict");
    for (const LocaleCase &locale : localeCases) {
        const QString name = QString::fromLatin1(locale.name);
        QTest::addRow("%s: 14.99999", locale.name) << name << 14.99999f << CriticsVerdict::Low;
        // The single below 15 is about 14.99999905. It is written as "15", reads back as exactly
        // 15 and so gives None, although judging the figure directly would give Low.
        QTest::addRow("%s: a step below 15, shown as 15", locale.name)
            << name << std::nextafter(15.0f, 0.0f) << CriticsVerdict::None;
        QTest::addRow("%s: 15", locale.name) << name << 15.0f << CriticsVerdict::None;
        QTest::addRow("%s: a step above 15, shown as 15", locale.name)
            << name << std::nextafter(15.0f, 16.0f) << CriticsVerdict::None;
        // The nearest single is about 15.0000095, which is written as "15.00001" and reads back
        // above 15.
        QTest::addRow("%s: 15.00001", locale.name) << name << 15.00001f << CriticsVerdict::High;
    }
}

// The same locale object writes and reads the text, so the decimal separator agrees on both sides
// before the verdict is taken.
void RatingFiguresTest::criticsJudgeTheShareAsTheBoxShowsIt() {
    QFETCH(QString, locale);
    QFETCH(float, share);
    QFETCH(CriticsVerdict, verdict);
    const QLocale user(locale);
    QCOMPARE(criticsVerdict(shareFromText(figureText(share, user), user)), verdict);
}

// Runs the tests with a core application and no GUI, so no display is needed. The moc file has to
// be included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(RatingFiguresTest)
#include "tst_ratingfigures.moc"
