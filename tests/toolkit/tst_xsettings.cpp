// The desktop's XSETTINGS as the manager writes them: numbers, texts and colours in either byte
// order, each entry padded to four bytes, and nothing read past a damaged entry.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xsettings.h"

#include <QTest>
#include <QtEndian>

Q_DECLARE_METATYPE(XSettings)

namespace {

// Writes a property as a manager does, in the byte order asked for.
class Property {
public:
    explicit Property(bool bigEndian) : m_bigEndian(bigEndian) {
        m_bytes.append(bigEndian ? '\1' : '\0'); // X's MSBFirst and LSBFirst
        m_bytes.append(3, '\0');
        put32(7); // the serial
        m_countAt = m_bytes.size();
        put32(0);
    }
    Property &number(const QByteArray &name, qint32 value) {
        head(0, name);
        put32(quint32(value));
        return count();
    }
    Property &text(const QByteArray &name, const QByteArray &value) {
        head(1, name);
        put32(quint32(value.size()));
        padded(value);
        return count();
    }
    Property &colour(const QByteArray &name, XSettingsColour value) {
        head(2, name);
        for (quint16 channel : {value.red, value.blue, value.green, value.alpha})
            put16(channel);
        return count();
    }
    // An entry of a type the format does not have.
    Property &unknown(const QByteArray &name) {
        head(3, name);
        put32(0);
        return count();
    }
    // Claims more entries than it holds.
    Property &claim(quint32 entries) {
        m_entries = entries;
        write32(m_countAt, entries);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }
    QByteArray cut(qsizetype shorter) const { return m_bytes.left(m_bytes.size() - shorter); }

private:
    void head(quint8 type, const QByteArray &name) {
        m_bytes.append(char(type));
        m_bytes.append('\0');
        put16(quint16(name.size()));
        padded(name);
        put32(1); // the serial of the entry's last change
    }
    Property &count() {
        write32(m_countAt, ++m_entries);
        return *this;
    }
    void padded(const QByteArray &text) {
        m_bytes.append(text);
        m_bytes.append((4 - text.size() % 4) % 4, '\0');
    }
    void put16(quint16 value) {
        char raw[2];
        m_bigEndian ? qToBigEndian(value, raw) : qToLittleEndian(value, raw);
        m_bytes.append(raw, 2);
    }
    void put32(quint32 value) {
        m_bytes.append(4, '\0');
        write32(m_bytes.size() - 4, value);
    }
    void write32(qsizetype at, quint32 value) {
        m_bigEndian ? qToBigEndian(value, m_bytes.data() + at)
                    : qToLittleEndian(value, m_bytes.data() + at);
    }

    bool m_bigEndian;
    QByteArray m_bytes;
    qsizetype m_countAt = 0;
    quint32 m_entries = 0;
};

// The settings a GNOME session publishes, a few of each kind; names and texts of every length
// modulo four, so that each padding is crossed.
Property gnomeLike(bool bigEndian) {
    Property p(bigEndian);
    p.number("Net/DoubleClickTime", 250)
        .text("Net/IconThemeName", "HighContrast")
        .number("Gtk/CursorBlinkTimeout", -1)
        .text("Gtk/FontName", "Cantarell 11")
        .colour("Gtk/Accent", {0x1234, 0x5678, 0x9abc, 0xffff})
        .text("Xft/RGBA", "rgb")
        .text("Net/FallbackIconTheme", "")
        .number("Xft/DPI", 147456);
    return p;
}

XSettings gnomeSettings() {
    return {{"Net/DoubleClickTime", 250},
            {"Net/IconThemeName", QByteArray("HighContrast")},
            {"Gtk/CursorBlinkTimeout", -1},
            {"Gtk/FontName", QByteArray("Cantarell 11")},
            {"Gtk/Accent", XSettingsColour{0x1234, 0x5678, 0x9abc, 0xffff}},
            {"Xft/RGBA", QByteArray("rgb")},
            {"Net/FallbackIconTheme", QByteArray("")},
            {"Xft/DPI", 147456}};
}

} // namespace

class XSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsWhatTheManagerWrote_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<XSettings>("expected");
        for (bool big : {false, true}) {
            const char *order = big ? "most significant byte first" : "least significant first";
            QTest::addRow("%s", order) << gnomeLike(big).bytes() << gnomeSettings();
            QTest::addRow("%s, no settings", order) << Property(big).bytes() << XSettings{};
            // A manager that rewrites a setting keeps the last one.
            QTest::addRow("%s, a name twice", order)
                << Property(big).number("Net/CursorBlink", 1).number("Net/CursorBlink", 0).bytes()
                << XSettings{{"Net/CursorBlink", 0}};
        }
    }
    void readsWhatTheManagerWrote() {
        QFETCH(QByteArray, property);
        QFETCH(XSettings, expected);
        QCOMPARE(parseXSettings(property), expected);
    }

    // What a damaged or foreign property gives: the entries before the damage, and no read past
    // the end (this test also runs under AddressSanitizer).
    void stopsAtTheFirstDamage_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<XSettings>("expected");
        const XSettings first{{"Net/DoubleClickTime", 250}};
        const Property two =
            Property(false).number("Net/DoubleClickTime", 250).text("Net/X", "abc");
        QTest::newRow("empty") << QByteArray() << XSettings{};
        QTest::newRow("no byte order") << QByteArray("l\0\0\0", 4) << XSettings{};
        QTest::newRow("header cut short") << Property(false).cut(2) << XSettings{};
        QTest::newRow("last text cut short") << two.cut(1) << first;
        QTest::newRow("last entry's name cut short") << two.cut(16) << first;
        QTest::newRow("more entries claimed than held")
            << Property(false).number("Net/DoubleClickTime", 250).claim(5).bytes() << first;
        QTest::newRow("a type of unknown size") << Property(false)
                                                       .number("Net/DoubleClickTime", 250)
                                                       .unknown("Net/Future")
                                                       .number("Net/DndDragThreshold", 9)
                                                       .bytes()
                                                << first;
        QByteArray longText = Property(false).text("Net/X", "abc").bytes();
        qToLittleEndian(quint32(0xfffffff0), longText.data() + 28); // the text's length
        QTest::newRow("a text longer than the property") << longText << XSettings{};
    }
    void stopsAtTheFirstDamage() {
        QFETCH(QByteArray, property);
        QFETCH(XSettings, expected);
        QCOMPARE(parseXSettings(property), expected);
    }

    // Without an X server (this test runs offscreen) there is nothing to follow.
    void followsNothingOffX11() {
        bool called = false;
        QVERIFY(!followXSettings([&called](const XSettings &) { called = true; }));
        QVERIFY(!called);
    }
};

QTEST_MAIN(XSettingsTest)
#include "tst_xsettings.moc"
