// What the program adds around the game at start-up: Qt's own texts in Russian (the name box's
// context menu, as Qt draws it), pictures the build drew, and bringing the game to the front for
// a second start.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"
#include "qttranslation.h"
#include "screenviews.h"
#include "testgame.h"

#include "pushbutton.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

class ProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(installQtTranslation(*qApp)); }

    void nameBoxContextMenuSpeaksRussian_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // The menu of an editable, empty box: undo, redo, a separator, cut, copy, paste, delete,
        // a separator, select all.
        QTest::newRow("undo") << 0 << u"&Отменить действие"_qs;
        QTest::newRow("redo") << 1 << u"&Повторить действие"_qs;
        QTest::newRow("cut") << 3 << u"&Вырезать"_qs;
        QTest::newRow("copy") << 4 << u"&Копировать"_qs;
        QTest::newRow("paste") << 5 << u"В&ставить"_qs;
        QTest::newRow("delete") << 6 << u"Удалить"_qs;
        QTest::newRow("select all") << 8 << u"Выделить всё"_qs;
    }
    void nameBoxContextMenuSpeaksRussian() {
        QFETCH(int, row);
        QFETCH(QString, text);
        TestGame test;
        test.start();
        auto *nameBox = DeskView(test).name();
        QVERIFY(nameBox != nullptr);
        ScreenWindow *desk = test.screen(ScreenId::Form1);
        QVERIFY(QTest::qWaitForWindowExposed(desk));
        // A right click through the window, so that Qt makes the context menu event itself.
        const QPoint where = nameBox->mapTo(desk, nameBox->rect().center());
        QTest::mouseClick(desk->windowHandle(), Qt::RightButton, {}, where);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const QList<QAction *> actions = menu->actions();
        menu->close();
        QVERIFY(row < actions.size());
        // The shortcut follows the text after a tab.
        QCOMPARE(actions.at(row)->text().section(u'\t', 0, 0), text);
    }

    // The program's icon and the desk's pictures come from the pixels the build drew, whether the
    // screen's pixel ratio is 1 or, as CTest also runs this, 1.5 or 2: starting draws no SVG.
    void theDeskOpensWithoutDrawingAnSvg() {
        QApplication::setWindowIcon(screenIcon(WindowIcon::Program));
        TestGame test;
        test.start();
        QVERIFY(QTest::qWaitForWindowExposed(test.screen(ScreenId::Form1)));
        QCOMPARE(svgDrawingsSoFar(), 0);
    }

    void bringingToFrontActivatesTheScreenInFront() {
        TestGame test;
        test.start();
        leftClick(DeskView(test).ratings()); // ratings, over the desk
        ScreenWindow *ratings = test.screen(ScreenId::Form7);
        QVERIFY(ratings != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(ratings));

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        test.game().bringToFront();
        QVERIFY(QTest::qWaitForWindowActive(ratings));
        QVERIFY(!test.screen(ScreenId::Form1)->isEnabled());
        QCOMPARE(test.shell().openScreens(),
                 (std::vector<ScreenId>{ScreenId::Form1, ScreenId::Form7}));

        // With the side screen closed again, the desk is the one in front.
        leftClick(RatingsView(test).close()); // "закрыть"
        QCOMPARE(test.shell().openScreens(), std::vector<ScreenId>{ScreenId::Form1});
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        test.game().bringToFront();
        QVERIFY(QTest::qWaitForWindowActive(test.screen(ScreenId::Form1)));
    }
};

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
