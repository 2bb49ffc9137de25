// A plain Qt program with the boss's desk layout: the yardstick for the game's start-up cost.
// Same window size, the same number and kinds of controls, the same list contents, and the font
// files the game draws with, each named by its family as a plain Qt program names its fonts;
// no game code. With PULTOKRAT_EXIT_AFTER_FIRST_PAINT=1 it leaves right after its first paint
// and prints its memory figures.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpaint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The three phrase lists of the desk, in their sorted order.
const char16_t *const openings[] = {
    u"... а разве, например, легко ",
    u"... и уж вовсе непозволительно ",
    u"Было бы странно ",
    u"Ведь было же велено ",
    u"Ведь зачем-то же понадобилось ",
    u"Видимо, придётся ",
    u"Вот и думай теперь, зачем это ",
    u"Вот и посмотрим, удастся ли ",
    u"Вот только не хватало ещё и ",
    u"Вот уж ни к чему ",
    u"Да уж, не так-то просто ",
    u"Давно уже пора ",
    u"Доложу я вам, не пристало ",
    u"Думается мне, настало время ",
    u"Есть такое мнение, что пора бы ",
    u"Жизненно важно ",
    u"Запретить ",
    u"Звёзды велят ",
    u"Знать, цыганка нагадала ",
    u"И ведь удаётся же ",
    u"И взбрело же в голову ",
    u"И да будет позволено ",
    u"И на кой чёрт ",
    u"И хочется, и колется ",
    u"Как, должно быть, надоело ",
    u"Мало ли что неохота ",
    u"Мы должны помогать ",
    u"На роду написано ",
    u"Настоятельно присоветовать ",
    u"Не без труда удаётся ",
    u"Не вижу причин запрещать ",
    u"Не могу же я приказать ",
    u"Не можем же мы позволить ",
    u"Ни в коем случае не следует ",
    u"Ничто не должно помешать ",
    u"Ох, не стоило бы ",
    u"Поди пойми, по душе ли ",
    u"Попробуй запрети ",
    u"Поручить ",
    u"Посоветовать ",
    u"Предложить ",
    u"Приказать ",
    u"Разрешить ",
    u"Рекомендовать ",
    u"С какой, спрашивается, стати ",
    u"Сам бог велел ",
    u"Самое время доверить ",
    u"Стало быть, пора ",
    u"Страшно подумать, чего стоит ",
    u"Уж зачем-нибудь да надо ",
    u"Уж и не знаю, на пользу ли ",
    u"Ума не приложу, зачем ",
    u"Эх, не судьба ",
};
// The combo box shows these in array order and does not sort them, so a new name has to be put in
// its place by hand. Case is ignored in that order: the one entry that starts with a small letter
// stands among the capitalised names in С.
const char16_t *const persons[] = {
    u"Алёне Гречишниковой",   u"Анатолию Морошкину",  u"Богдану Кочерыжкину",
    u"Валерию Ёршикову",      u"Варваре Лопушанской", u"Вере Синичкиной",
    u"Галине Незабудкиной",   u"Геннадию Лопатину",   u"Герману Сундукову",
    u"Глебу Пустовому",       u"Гургену Мелконяну",   u"Демьяну Шептунову",
    u"Денису Ковыляеву",      u"Егору Шкварину",      u"Ефиму Самоварову",
    u"Жанне Клеверовой",      u"Захару Караваеву",    u"Зое Ладушкиной",
    u"Игнату Хвостикову",     u"Кире Черемшиной",     u"Кузьме Малахаеву",
    u"Леониду Клюквину",      u"Людмиле Ромашовой",   u"Матвею Гулькину",
    u"Мирону Задорину",       u"Назару Пышкину",      u"Нестору Крупенину",
    u"Никите Бурдакову",      u"Нине Прянишниковой",  u"Оксане Кувшинниковой",
    u"Олегу Жмыхову",         u"Платону Зябликову",   u"Полине Ракитиной",
    u"Прохору Тюленеву",      u"Раисе Медуницыной",   u"Рашиду Ибатуллину",
    u"Родиону Грачикову",     u"Роману Бубликову",    u"Савелию Чепурину",
    u"Святославу Говорунову", u"соседу Генке",        u"Станиславу Сверчкову",
    u"Степану Капусте",       u"Тамаре Вишняковой",   u"Тарасу Мелентьеву",
    u"Тимофею Пряхину",       u"Трофиму Колобродову", u"Ульяне Ковригиной",
    u"Фаине Ежевикиной",      u"Фёдору Репейникову",  u"Филиппу Горохову",
    u"Хрюну Моржову",         u"Эмилю Сабирову",      u"Яне Дудочкиной",
    u"Ярославу Переплётову",
};
// The spacing is split between the lists: openings end with a space, names have none at either
// end, and endings begin with one. Joined in that order, the three parts make a sentence without
// further separators, though here they are only listed.
const char16_t *const endings[] = {
    u" биться до последнего патрона !",
    u" блистать в новостях вечерами !",
    u" быть выше, эээ... главою непокорной ...",
    u" вдумчиво читать форум ТВС !",
    u" вести программу \"Итоги\" в новом году !",
    u" глаголом жечь сердца людей !",
    u" делать заметки для мемуаров ! ",
    u" добиваться  гармонии эроса и дискурса !",
    u" дразнить ведущих во время эфира !",
    u" жить по указке программы \"Пультократ\" !",
    u" завсегдатайничать у Хрюна на кухне !",
    u" задумываться о судьбах отечества !",
    u" изучать нелинейный видеомонтаж !",
    u" интервьюировать всех этих ... деятелей !",
    u" клеймить антинародный режим ...",
    u" командовать службой новостей ТВС !",
    u" корчить рожицы и ябедничать !",
    u" критически воспринимать реальность !",
    u" лихо экспериментировать с форматами !",
    u" месяцами сидеть без зарплаты !",
    u" называть вещи своими именами !",
    u" обращать внимание на рейтинги !",
    u" осваивать питерское произношение !",
    u" оценивать честность \"Гэллапа\" !",
    u" подолгу смотреть на фотку президента !",
    u" получать удвоенную зарплату !",
    u" пользоваться метрополитеном !",
    u" прислушиваться к пожеланиям сверху !",
    u" приставать к особам иного пола !",
    u" противиться давлению олигархов !",
    u" противостоять энтропии духа !",
    u" проявлять неуёмное любопытство !",
    u" работать по заветам Ансельма Кроммельдорфа !",
    u" разбираться в устройстве телесуфлёра !",
    u" размышлять о превратностях имиджа !",
    u" расставлять идеологические акценты !",
    u" рассуждать о суетности мира !",
    u" реагировать на вытребеньки публики !",
    u" резвиться в утренних новостях !",
    u" рисковать на новом поприще !",
    u" сеять разумное, доброе, вечное !",
    u" следовать эстетическому чутью !",
    u" слушаться дедушку Пафнутия !",
    u" сниматься в рекламных роликах !",
    u" соблюдать финансовую дисциплину !",
    u" творчески осмысливать бытиё !",
    u" тянуть лямку дневных новостей ...",
    u" участвовать в \"Предсказании погоды\" !",
    u" учитывать пожелания зрителей !",
    u" фиксировать упущения менеджмента !",
    u" хватать бога за бороду ! Или за усы.",
    u" читать статейки Зинаиды Крапивиной !",
};

// Taking the array by reference lets the compiler deduce N, so no length has to be passed or kept
// in step when a phrase is added. A plain pointer would not compile.
template <std::size_t N> QStringList toList(const char16_t *const (&texts)[N]) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(N));
    // No length is given to fromUtf16, so it reads up to the terminating zero of the literal.
    for (const char16_t *text : texts)
        list << QString::fromUtf16(text);
    return list;
}

// Twips to pixels: 15 twips to a pixel.
QRect twipsRect(int left, int top, int width, int height) {
    // Integer division drops the remainder of each value separately: a left edge of 2573 becomes
    // 171, not 172, and 113 becomes 7.
    return {left / 15, top / 15, width / 15, height / 15};
}

// Sets one family by name, with no list of substitutes; if it is not installed, Qt picks a
// replacement and the text may take a different width.
QFont font(const QString &family, double points, bool bold) {
    QFont f;
    f.setFamily(family);
    // Points become pixels at 96 dpi, so 8.25 gives 11 and 15.75 gives 21. A pixel size keeps the
    // text in proportion to the fixed pixel layout whatever the screen's dpi.
    f.setPixelSize(static_cast<int>(std::lround(points * 4.0 / 3.0)));
    f.setBold(bold);
    return f;
}

// The families that draw the game's Arial, bold Tahoma, Comic Sans MS and MS Sans Serif here.
const QString arial = u"Liberation Sans"_s;
// Only the family is named here; the weight comes from the bold argument of font(), which the
// caller has to pass as true.
const QString tahomaBold = u"DejaVu Sans Condensed"_s;
const QString comic = u"Andika"_s;
// The same family as arial at present, but a separate constant, because this one supplies the
// application's default font.
const QString msSansSerif = u"Liberation Sans"_s;

// A 156 x 62 picture drawn in code: dots on a dark ground, or a plain figure.
QPixmap picture(bool dots) {
    // A QPixmap needs a running application object, so this may be called only after QApplication
    // exists.
    QPixmap pixmap(156, 62);
    // A new pixmap starts with undefined content; the fill gives every pixel a value before
    // anything is drawn on top.
    pixmap.fill(dots ? QColor(20, 20, 40) : QColor(200, 190, 170));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (dots) {
        painter.setBrush(Qt::white);
        // Columns run from x = 6 to 144 and rows from y = 6 to 54, which makes 24 by 5, or 120
        // dots. With a radius of 2 they all stay inside the pixmap.
        for (int x = 6; x < 150; x += 6)
            for (int y = 6; y < 56; y += 12)
                painter.drawEllipse(QPoint(x, y), 2, 2);
    } else {
        painter.setBrush(QColor(90, 70, 60));
        // The ellipse spans x = 58 to 98 and the box below it 40 to 116, so both are centred on
        // 78, half the width. The box is drawn second and covers the lowest part of the ellipse,
        // which reaches y = 50.
        painter.drawEllipse(QRect(58, 6, 40, 44));
        painter.drawRect(40, 48, 76, 14);
    }
    return pixmap;
}

// Callers give only the horizontal alignment; the top is added here, since a QLabel otherwise
// centres its text vertically. The window becomes the parent and deletes the label; the returned
// pointer is for callers that change it further.
QLabel *label(QWidget *window, const QString &text, QRect place, const QFont &f,
              Qt::Alignment align) {
    auto *l = new QLabel(text, window);
    l->setGeometry(place);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignTop);
    // There is no layout to widen the label, so long captions have to break into lines within
    // their rectangle.
    l->setWordWrap(true);
    return l;
}

QLabel *pictureBox(QWidget *window, QRect place, bool dots, const QString &tooltip) {
    auto *p = new QLabel(window);
    p->setGeometry(place);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The pixmap is not scaled: at 156 pixels it is wider than the 153 pixel boxes of the desk, so
    // it starts at the top left corner and loses its excess on the right.
    p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    p->setPixmap(picture(dots));
    p->setToolTip(tooltip);
    return p;
}

// Editable, so each combo box also carries a line edit, which is part of the cost being measured.
QComboBox *combo(QWidget *window, QRect place, const QStringList &entries) {
    auto *c = new QComboBox(window);
    c->setGeometry(place);
    c->setEditable(true);
    c->addItems(entries);
    // Filling an empty combo box selects its first entry, so the selection is cleared after
    // addItems, not before.
    c->setCurrentIndex(-1);
    // An explicit hide outlasts the show() of the window, so the lists are built and filled but
    // never painted at start-up.
    c->hide();
    return c;
}

// Sets no font of its own, so the text appears in the application's default font.
QLineEdit *textBox(QWidget *window, QRect place, const QString &text, bool readOnly) {
    auto *t = new QLineEdit(text, window);
    t->setGeometry(place);
    t->setAlignment(Qt::AlignCenter);
    t->setReadOnly(readOnly);
    return t;
}

QPushButton *button(QWidget *window, const QString &caption, QRect place, const QFont &f,
                    const QString &tooltip) {
    auto *b = new QPushButton(caption, window);
    b->setGeometry(place);
    b->setFont(f);
    b->setToolTip(tooltip);
    return b;
}

// Places every control by absolute coordinates with the window as parent, so the window owns them
// all. It has to run before the window is shown, because children added to a visible parent stay
// hidden until shown themselves.
void buildDesk(QWidget *window) {
    window->setWindowTitle(u"\"Пультократ\" - программа для тех, кто знает толк в телевидении !"_s);
    // Gives 672 by 392 pixels; the size is fixed because no layout would move the controls on a
    // resize.
    window->setFixedSize(10080 / 15, 5880 / 15);
    const auto centred = Qt::AlignHCenter;
    pictureBox(window, twipsRect(120, 120, 2295, 975), true, u"Текущая инкарнация УЖК"_s);
    label(window, u"ТВОЙ ТЕЛЕВИЗОР - ТЕБЕ И КОМАНДОВАТЬ!"_s, twipsRect(2573, 120, 4935, 855),
          font(arial, 18, true), centred);
    auto *vacancy = label(window,
                          u"Поздравляю! Вы уволили ТМПа с поста главного редактора ТВС. Место "
                          u"вакантно. Здесь могло бы быть Ваше фото ..."_s,
                          twipsRect(7560, 120, 2415, 1095), font(arial, 9, false), Qt::AlignRight);
    // This text takes nearly the same place as the picture created next, so only one of the two
    // may be visible.
    vacancy->hide();
    pictureBox(window, twipsRect(7680, 120, 2295, 975), false, u"ТМП"_s);
    label(window, u"Почувствуй себя ТМПом !"_s, twipsRect(2460, 1080, 5175, 495),
          font(comic, 18, true), centred);
    (new QCheckBox(window))->setGeometry(twipsRect(113, 1320, 255, 255));
    // Reads the application's default font at this moment, so main has to set that font before it
    // builds the desk.
    label(window, u"показать/скрыть списки"_s, twipsRect(480, 1320, 1935, 255),
          QApplication::font(), Qt::AlignLeft);
    label(window, u"уволить/назначить ТМПа"_s, twipsRect(7680, 1320, 1935, 255),
          QApplication::font(), Qt::AlignLeft);
    (new QCheckBox(window))->setGeometry(twipsRect(9713, 1320, 255, 255));
    label(window, u"151686 вариантов приказов по ТВС и размышлений о судьбах телевидения !"_s,
          twipsRect(113, 1920, 9855, 375), font(arial, 12.75, true), centred);
    // The three lists lie over the caption above, which stays readable because combo() hides them.
    // Side by side they leave gaps of 7 pixels: the first ends at 8 + 209 = 217 and the second
    // starts at 224.
    combo(window, twipsRect(120, 1920, 3135, 315), toList(openings));
    combo(window, twipsRect(3360, 1920, 2535, 315), toList(persons));
    combo(window, twipsRect(6000, 1920, 3975, 315), toList(endings));
    textBox(window, twipsRect(120, 2520, 9855, 285),
            u"Здесь при нажатии кнопки 'Генератор' будут выводиться приказы по ТВС и "
            u"размышления о судьбах телевидения."_s,
            true);
    button(window, u"ГЕНЕРАТОР ПРИКАЗОВ по ТВС и РАЗМЫШЛЕНИЙ о СУДЬБАХ ТЕЛЕВИДЕНИЯ"_s,
           twipsRect(120, 3000, 7935, 1095), font(tahomaBold, 15.75, true), u"Щёлк!"_s);
    // The tooltip goes to the line edit that textBox returns; textBox itself takes none, unlike
    // button and pictureBox.
    textBox(window, twipsRect(8280, 3000, 1695, 285), QString(), false)
        ->setToolTip(u"Введите своё имя в дательном падеже и нажмите несколько раз кнопку "
                     u"\"Влиться...\""_s);
    button(window, u"Влиться в ряды УЖК"_s, twipsRect(8280, 3480, 1695, 615),
           font(arial, 11.25, true), u"Вы уверены, что достойны этого?"_s);
    button(window, u"Высказать всё, что Вы думаете о президенте."_s,
           twipsRect(120, 4320, 7935, 615), font(arial, 14.25, true), u"Смелее!"_s);
    button(window, u"Рейтинги"_s, twipsRect(8280, 4320, 1695, 615), font(arial, 12, true),
           u"Авто-определитель рейтинга"_s);
    button(window, u"Выход"_s, twipsRect(8280, 5160, 1695, 615), font(arial, 12, true),
           u"Закрыть"_s);
    auto *line = new QFrame(window);
    line->setFrameShape(QFrame::HLine);
    // The width is the right end minus the left, (8040 - 45) / 15 = 533 pixels, so the line stops
    // at x = 536, short of the exit button at 552.
    line->setGeometry(45 / 15, 5280 / 15, (8040 - 45) / 15, 1);
    label(window, u"Пультократ: придумано и нарисовано для забавы"_s,
          twipsRect(180, 5520, 7875, 255), font(arial, 6.75, false), Qt::AlignLeft);
}

} // namespace

int main(int argc, char *argv[]) {
    // Must come first: the fonts, pixmaps and widgets below depend on it.
    QApplication app(argc, argv);
    QApplication::setFont(font(msSansSerif, 8.25, false));
    // scaled() ignores the aspect ratio by default, so the wide picture is squeezed into a square
    // icon.
    QApplication::setWindowIcon(QIcon(picture(true).scaled(32, 32)));

    // Declared after app, so the window and its controls are destroyed while the application
    // object still exists.
    QWidget window;
    buildDesk(&window);
    window.show();
    return runUntilFirstPaint(&window);
}
