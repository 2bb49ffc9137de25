// What screens share instead of making anew at every opening: the palette their buttons are
// drawn with, and the window icons.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"
#include "pushbutton.h"
#include "screenwindow.h"

#include <QApplication>
#include <QTest>

class SharedResourcesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void equalPalettesOfTwoOpeningsShareOneIdentity();
    void eachIconIsDrawnOncePerRun();
};

void SharedResourcesTest::equalPalettesOfTwoOpeningsShareOneIdentity() {
    // Two windows that set the same grey background, as one screen does at each opening.
    const auto greyWindow = [] {
        auto *window = new QWidget;
        QPalette grey = window->palette();
        grey.setColor(QPalette::Window, grey.color(QPalette::Midlight));
        window->setPalette(grey);
        return window;
    };
    std::unique_ptr<QWidget> first(greyWindow());
    std::unique_ptr<QWidget> second(greyWindow());
    auto *firstButton = new PushButton(first.get());
    auto *secondButton = new PushButton(second.get());
    QCOMPARE(firstButton->palette(), secondButton->palette());
    QVERIFY(firstButton->palette().cacheKey() != secondButton->palette().cacheKey());

    const QPalette shared = sharedPalette(firstButton->palette());
    QCOMPARE(shared, firstButton->palette());
    QCOMPARE(sharedPalette(secondButton->palette()).cacheKey(), shared.cacheKey());

    QPalette other = firstButton->palette();
    other.setColor(QPalette::Window, Qt::red);
    QCOMPARE(sharedPalette(other), other);
    QVERIFY(sharedPalette(other).cacheKey() != shared.cacheKey());
}

void SharedResourcesTest::eachIconIsDrawnOncePerRun() {
    const QIcon program = screenIcon(WindowIcon::Program);
    const QIcon ratings = screenIcon(WindowIcon::Ratings);
    QVERIFY(!program.isNull() && !ratings.isNull());
    QCOMPARE(screenIcon(WindowIcon::Program).cacheKey(), program.cacheKey());
    QCOMPARE(screenIcon(WindowIcon::Ratings).cacheKey(), ratings.cacheKey());
    QVERIFY(program.cacheKey() != ratings.cacheKey());
    QCOMPARE(program.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    QVERIFY(screenIcon(WindowIcon::None).isNull());
}

QTEST_MAIN(SharedResourcesTest)
#include "tst_sharedresources.moc"
