// What the desktop hands the game on a real X server, session by session, now that the game
// leaves Qt's GTK 3 theme out: the double-click time, drag distance, cursor flash, wheel lines,
// keyboard scheme, the keys that press a button, the icon theme and the text scale reach the
// game as they reached a plain Qt program, which loads the GTK theme; changes while it runs
// reach it too; every look keeps every pixel; and the real program loads no GTK.
// Each session is made here: XDG_CURRENT_DESKTOP and its kin, an XSETTINGS manager (xsettingsd)
// publishing the session's settings, its X resources (xrdb), and a kdeglobals.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Hints = std::map<QByteArray, QByteArray>;

// A session: what the environment names, what the desktop publishes.
struct Session {
    QStringList environment;
    QByteArray xsettings; // xsettingsd's configuration; none: no manager runs
    QByteArray resources; // the X resources; none: the server has none
    QByteArray kdeglobals;
};

// GNOME's settings daemon's defaults, and a player's own.
const QByteArray gnomeDefaults = "Net/DoubleClickTime 400\nNet/DndDragThreshold 8\n"
                                 "Net/CursorBlink 1\nNet/CursorBlinkTime 1200\n"
                                 "Net/IconThemeName \"Adwaita\"\nGtk/FontName \"Cantarell 11\"\n"
                                 "Xft/DPI 98304\n";
const QByteArray playersOwn = "Net/DoubleClickTime 250\nNet/DndDragThreshold 15\n"
                              "Net/CursorBlink 1\nNet/CursorBlinkTime 700\n"
                              "Net/IconThemeName \"HighContrast\"\n";
const QByteArray gnomeResources = "Xft.dpi: 96\nXft.antialias: 1\nXft.rgba: rgb\n";
const QStringList gnome{u"XDG_CURRENT_DESKTOP=GNOME"_s, u"DESKTOP_SESSION=gnome"_s};
const QStringList kde{u"XDG_CURRENT_DESKTOP=KDE"_s, u"KDE_FULL_SESSION=true"_s,
                      u"KDE_SESSION_VERSION=5"_s, u"DESKTOP_SESSION=plasma"_s};
const QByteArray plasmaGlobals = "[KDE]\nDoubleClickInterval=300\nStartDragDist=20\n"
                                 "CursorBlinkRate=600\nWheelScrollLines=7\n";

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The test's own connection to the X server the test runs on.
class XServer {
public:
    XServer() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XServer() { xcb_disconnect(m_connection); }
    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }

    bool settingsManagerRuns() {
        const ReplyPointer<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, 13, "_XSETTINGS_S0"), nullptr));
        if (atom == nullptr)
            return false;
        const ReplyPointer<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, atom->atom), nullptr));
        return owner != nullptr && owner->owner != XCB_NONE;
    }

    // Whether a mapped top-level window carries the process's id as its _NET_WM_PID.
    bool showsWindowOf(qint64 pid) {
        const ReplyPointer<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, 11, "_NET_WM_PID"), nullptr));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr));
        if (atom == nullptr || tree == nullptr)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(
                    m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
            const ReplyPointer<xcb_get_property_reply_t> owner(xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, children[i], atom->atom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
            if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                owner != nullptr && xcb_get_property_value_length(owner.get()) == 4 &&
                *static_cast<const quint32 *>(xcb_get_property_value(owner.get())) == pid)
                return true;
        }
        return false;
    }

private:
    xcb_connection_t *m_connection;
};

// Waits up to 10 s for a condition of the X server.
template <typename Condition> bool waitFor(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

Hints parseHints(const QByteArray &line) {
    Hints hints;
    for (const QByteArray &word : line.trimmed().split(' ')) {
        const qsizetype equals = word.indexOf('=');
        if (equals > 0)
            hints[word.left(equals)] = word.mid(equals + 1);
    }
    return hints;
}

QByteArray show(const Hints &hints) {
    QByteArray text;
    for (const auto &[key, value] : hints)
        text += key + '=' + value + ' ';
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Session)

class DesktopHintsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void eachSessionHandsTheGameWhatItHandedQt_data();
    void eachSessionHandsTheGameWhatItHandedQt();
    void aChangeWhileTheGameRunsReachesIt();
    void theLooksKeepEveryPixel_data();
    void theLooksKeepEveryPixel();
    void theGameLoadsNoGtk_data();
    void theGameLoadsNoGtk();

private:
    // Makes the session on the test's X server: its manager, resources and kdeglobals.
    bool enter(const Session &session);
    QProcessEnvironment environmentOf(const Session &session) const;
    // Runs the helper to its end; its first line of hints.
    Hints run(const Session &session, const QString &mode);
    void stopManager();

    QTemporaryDir m_scratch;
    std::unique_ptr<XServer> m_x;
    std::unique_ptr<QProcess> m_manager;
};

void DesktopHintsTest::initTestCase() {
    QVERIFY(m_scratch.isValid());
    m_x = std::make_unique<XServer>();
    QVERIFY2(m_x->ok(), "no X server");
    QVERIFY(QDir(m_scratch.path()).mkpath(u"cache"_s));
    QVERIFY(QDir(m_scratch.path()).mkpath(u"runtime"_s));
    QVERIFY(QFile::setPermissions(m_scratch.filePath(u"runtime"_s),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void DesktopHintsTest::cleanup() {
    stopManager();
}

void DesktopHintsTest::stopManager() {
    if (m_manager == nullptr)
        return;
    m_manager->terminate();
    QVERIFY(m_manager->waitForFinished(10000));
    m_manager.reset();
    QVERIFY2(waitFor([this] { return !m_x->settingsManagerRuns(); }), "xsettingsd stays");
}

bool DesktopHintsTest::enter(const Session &session) {
    stopManager();
    const QString folder = m_scratch.filePath(u"session"_s);
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder + u"/config"_s))
        return false;
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (!write(folder + u"/resources"_s, session.resources) ||
        QProcess::execute(u"xrdb"_s, {u"-nocpp"_s, u"-load"_s, folder + u"/resources"_s}) != 0)
        return false;
    if (!session.kdeglobals.isEmpty() &&
        !write(folder + u"/config/kdeglobals"_s, session.kdeglobals))
        return false;
    if (session.xsettings.isEmpty())
        return !m_x->settingsManagerRuns();
    if (!write(folder + u"/xsettings"_s, session.xsettings))
        return false;
    m_manager = std::make_unique<QProcess>();
    m_manager->setStandardOutputFile(QProcess::nullDevice());
    m_manager->setStandardErrorFile(QProcess::nullDevice());
    m_manager->start(u"xsettingsd"_s, {u"-c"_s, folder + u"/xsettings"_s});
    return m_manager->waitForStarted() && waitFor([this] { return m_x->settingsManagerRuns(); });
}

QProcessEnvironment DesktopHintsTest::environmentOf(const Session &session) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The session's own home and settings; no desktop names but the session's.
    for (const char *name :
         {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
          "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR",
          "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "GTK_THEME"})
        environment.remove(QString::fromLatin1(name));
    const QString folder = m_scratch.filePath(u"session"_s);
    environment.insert(u"HOME"_s, folder);
    environment.insert(u"XDG_CONFIG_HOME"_s, folder + u"/config"_s);
    environment.insert(u"XDG_CACHE_HOME"_s, m_scratch.filePath(u"cache"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_scratch.filePath(u"runtime"_s));
    environment.insert(u"GSETTINGS_BACKEND"_s, u"memory"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    for (const QString &assignment : session.environment)
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    return environment;
}

Hints DesktopHintsTest::run(const Session &session, const QString &mode) {
    QProcess helper;
    helper.setProcessEnvironment(environmentOf(session));
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(DESKTOP_HINTS), {mode});
    if (!helper.waitForFinished(60000)) {
        helper.kill();
        helper.waitForFinished();
        return {};
    }
    if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        return {};
    return parseHints(helper.readAllStandardOutput().split('\n').value(0));
}

void DesktopHintsTest::eachSessionHandsTheGameWhatItHandedQt_data() {
    QTest::addColumn<Session>("session");
    QTest::addColumn<QByteArray>("expected");   // what the game is handed
    QTest::addColumn<QByteArrayList>("unlike"); // where a plain Qt program was handed otherwise
    const QByteArray unaware = " effects=0 gtk=0";
    QTest::newRow("bare session")
        << Session{{}, {}, {}, {}}
        << "doubleclick=400 drag=10 flash=1000 wheel=3 scheme=x11 returnpress=0 icons=hicolor "
           "ratio=1" +
               unaware
        << QByteArrayList{};
    QTest::newRow("GNOME, its defaults")
        << Session{gnome, gnomeDefaults, gnomeResources, {}}
        << "doubleclick=400 drag=8 flash=1200 wheel=3 scheme=gnome returnpress=1 icons=Adwaita "
           "ratio=1" +
               unaware
        << QByteArrayList{"gtk"};
    QTest::newRow("GNOME, a player's own settings")
        << Session{gnome, playersOwn, gnomeResources, {}}
        << "doubleclick=250 drag=15 flash=700 wheel=3 scheme=gnome returnpress=1 "
           "icons=HighContrast ratio=1" +
               unaware
        << QByteArrayList{"gtk"};
    // GTK keeps each setting to its range, and so does the game.
    QTest::newRow("GNOME, settings beyond GTK's ranges")
        << Session{gnome,
                   "Net/DoubleClickTime -5\nNet/DndDragThreshold 0\nNet/CursorBlinkTime 50\n",
                   {},
                   {}}
        << "doubleclick=0 drag=1 flash=100 scheme=gnome returnpress=1" + unaware
        << QByteArrayList{"gtk"};
    // Qt's GTK theme hands on the blink time even where the cursors do not blink; the game does
    // not blink then.
    QTest::newRow("GNOME, blinking off")
        << Session{gnome,
                   "Net/DoubleClickTime 250\nNet/DndDragThreshold 15\nNet/CursorBlink 0\n"
                   "Net/CursorBlinkTime 700\n",
                   {},
                   {}}
        << "flash=0 scheme=gnome" + unaware << QByteArrayList{"gtk", "flash"};
    // Without a settings manager GTK hands on its own defaults; the game keeps Qt's.
    QTest::newRow("GNOME, no settings manager")
        << Session{gnome, {}, {}, {}}
        << "doubleclick=400 drag=10 flash=1000 scheme=gnome returnpress=1 icons=Adwaita" + unaware
        << QByteArrayList{"gtk", "drag", "flash"};
    QTest::newRow("Xfce, a player's own settings")
        << Session{{u"XDG_CURRENT_DESKTOP=XFCE"_s},
                   playersOwn + "Net/DoubleClickDistance 9\n",
                   "Xft.dpi: 96\n",
                   {}}
        << "doubleclick=250 drag=15 flash=700 scheme=gnome returnpress=1 icons=HighContrast" +
               unaware
        << QByteArrayList{"gtk"};
    QTest::newRow("Cinnamon, its defaults")
        << Session{{u"XDG_CURRENT_DESKTOP=X-Cinnamon"_s}, gnomeDefaults, gnomeResources, {}}
        << "doubleclick=400 drag=8 flash=1200 scheme=gnome icons=Adwaita" + unaware
        << QByteArrayList{"gtk"};
    // A low-vision player's larger text: the font resolution in the X resources or in the
    // XSETTINGS, or a scale factor, becomes the pixel ratio.
    QTest::newRow("GNOME, larger text by Xft.dpi")
        << Session{gnome, playersOwn, "Xft.dpi: 144\n", {}} << "ratio=1.5" + unaware
        << QByteArrayList{"gtk"};
    QTest::newRow("GNOME, larger text by Xft/DPI")
        << Session{gnome, playersOwn + "Xft/DPI 147456\n", {}, {}} << "ratio=1.5" + unaware
        << QByteArrayList{"gtk"};
    QTest::newRow("GNOME, QT_SCALE_FACTOR=2")
        << Session{gnome + QStringList{u"QT_SCALE_FACTOR=2"_s}, gnomeDefaults, gnomeResources, {}}
        << "ratio=2" + unaware << QByteArrayList{"gtk"};
    // KDE: Qt's own KDE theme reads kdeglobals, for the game as for any Qt program.
    QTest::newRow("KDE, a player's own settings")
        << Session{kde, {}, {}, plasmaGlobals}
        << QByteArray("doubleclick=300 drag=20 flash=600 wheel=7 scheme=kde returnpress=0 "
                      "icons=breeze ratio=1 effects=0 gtk=0")
        << QByteArrayList{};
    QTest::newRow("KDE, larger text by QT_SCREEN_SCALE_FACTORS")
        << Session{kde + QStringList{u"QT_SCREEN_SCALE_FACTORS=1.5"_s}, {}, {}, plasmaGlobals}
        << QByteArray("ratio=1.5 scheme=kde effects=0 gtk=0") << QByteArrayList{};
    QTest::newRow("KDE, larger text by Xft.dpi")
        << Session{kde, {}, "Xft.dpi: 144\n", plasmaGlobals}
        << QByteArray("ratio=1.5 scheme=kde gtk=0") << QByteArrayList{};
    // A theme the player named is the player's: the game loads it as Qt does.
    QTest::newRow("GNOME, the player named GTK's theme")
        << Session{gnome + QStringList{u"QT_QPA_PLATFORMTHEME=gtk3"_s}, playersOwn, {}, {}}
        << QByteArray("doubleclick=250 drag=15 flash=700 scheme=gnome effects=0 gtk=1")
        << QByteArrayList{};
}

void DesktopHintsTest::eachSessionHandsTheGameWhatItHandedQt() {
    QFETCH(Session, session);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArrayList, unlike);
    QVERIFY(enter(session));
    const Hints game = run(session, u"game"_s);
    const Hints qt = run(session, u"qt"_s);
    QVERIFY2(!game.empty(), "the game's start-up failed");
    QVERIFY2(!qt.empty(), "the plain Qt start-up failed");
    for (const auto &[key, value] : parseHints(expected))
        QVERIFY2(game.count(key) == 1 && game.at(key) == value,
                 qPrintable("the game has " + show(game) + "\nnot " + key + '=' + value));
    for (const auto &[key, value] : qt) {
        if (unlike.contains(key))
            QVERIFY2(game.at(key) != value, qPrintable("both have " + key + '=' + value));
        else
            QVERIFY2(game.at(key) == value,
                     qPrintable("the game has " + show(game) + "\nQt has " + show(qt)));
    }
}

// The player changes the double-click time and the icon theme while the game runs: the game
// takes both.
void DesktopHintsTest::aChangeWhileTheGameRunsReachesIt() {
    const Session session{gnome, gnomeDefaults, gnomeResources, {}};
    QVERIFY(enter(session));
    std::map<QString, std::unique_ptr<QProcess>> helpers;
    for (const QString &mode : {u"game"_s, u"qt"_s}) {
        auto helper = std::make_unique<QProcess>();
        helper->setProcessEnvironment(environmentOf(session));
        helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper->start(QStringLiteral(DESKTOP_HINTS), {mode, u"watch"_s});
        QVERIFY(helper->waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!helper->canReadLine() && clock.elapsed() < 30000)
            helper->waitForReadyRead(1000);
        QVERIFY2(helper->canReadLine(), qPrintable(mode + u" printed nothing"_s));
        QCOMPARE(parseHints(helper->readLine()).at("doubleclick"), "400");
        helpers[mode] = std::move(helper);
    }
    QFile settings(m_scratch.filePath(u"session/xsettings"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("Net/DoubleClickTime 650\nNet/IconThemeName \"HighContrast\"\n");
    settings.close();
    ::kill(pid_t(m_manager->processId()), SIGHUP); // xsettingsd reads its configuration again
    for (auto &[mode, helper] : helpers) {
        QVERIFY2(helper->waitForFinished(30000), qPrintable(mode + u" saw no change"_s));
        QVERIFY2(helper->exitCode() == 0, qPrintable(mode + u" saw no change"_s));
        const Hints changed = parseHints(helper->readAll());
        // Qt's GTK theme handed on the new double-click time, and the icon theme only at the
        // next start; the game takes both at once.
        const QByteArray icons = mode == u"game"_s ? "HighContrast" : "Adwaita";
        QVERIFY2(changed.at("doubleclick") == "650" && changed.at("icons") == icons,
                 qPrintable(mode + u" has "_s + QString::fromUtf8(show(changed))));
    }
}

void DesktopHintsTest::theLooksKeepEveryPixel_data() {
    QTest::addColumn<QString>("scale");
    for (const char *scale : {"1", "1.5", "2"})
        QTest::addRow("QT_SCALE_FACTOR=%s", scale) << QString::fromLatin1(scale);
}

// Every look of every screen drawn under GNOME, by the game and by a plain Qt program that loads
// GTK's theme, is the same file: the same pixels.
void DesktopHintsTest::theLooksKeepEveryPixel() {
    QFETCH(QString, scale);
    Session session{
        gnome + QStringList{u"QT_SCALE_FACTOR="_s + scale}, gnomeDefaults, gnomeResources, {}};
    QVERIFY(enter(session));
    std::map<QString, QDir> shots;
    for (const QString &mode : {u"game"_s, u"qt"_s}) {
        const QString folder = m_scratch.filePath(u"shots-"_s + mode);
        QDir(folder).removeRecursively();
        QProcess helper;
        helper.setProcessEnvironment(environmentOf(session));
        helper.setProcessChannelMode(QProcess::ForwardedChannels);
        helper.start(QStringLiteral(DESKTOP_HINTS), {mode, u"shoot"_s, folder});
        QVERIFY(helper.waitForFinished(300000));
        QCOMPARE(helper.exitCode(), 0);
        shots.emplace(mode, QDir(folder));
    }
    const QStringList files = shots.at(u"game"_s).entryList({u"*.png"_s}, QDir::Files);
    QVERIFY(files.size() >= 15);
    QCOMPARE(shots.at(u"qt"_s).entryList({u"*.png"_s}, QDir::Files), files);
    for (const QString &name : files) {
        QFile game(shots.at(u"game"_s).filePath(name));
        QFile qt(shots.at(u"qt"_s).filePath(name));
        QVERIFY(game.open(QIODevice::ReadOnly) && qt.open(QIODevice::ReadOnly));
        QVERIFY2(game.readAll() == qt.readAll(), qPrintable(name + u" differs"_s));
    }
}

void DesktopHintsTest::theGameLoadsNoGtk_data() {
    QTest::addColumn<Session>("session");
    QTest::addColumn<bool>("gtk");
    QTest::newRow("GNOME") << Session{gnome, gnomeDefaults, gnomeResources, {}} << false;
    QTest::newRow("Xfce") << Session{{u"XDG_CURRENT_DESKTOP=XFCE"_s}, gnomeDefaults, {}, {}}
                          << false;
    // Wayland named for every Qt program: the game still runs on X11, with Qt's GNOME theme.
    QTest::newRow("GNOME, the player named Wayland")
        << Session{gnome + QStringList{u"QT_QPA_PLATFORM=wayland"_s}, gnomeDefaults, {}, {}}
        << false;
    // The check sees GTK where it is loaded: where the player names its theme.
    QTest::newRow("GNOME, the player named GTK's theme")
        << Session{gnome + QStringList{u"QT_QPA_PLATFORMTHEME=gtk3"_s}, gnomeDefaults, {}, {}}
        << true;
}

// The program itself, once its window shows, has not loaded GTK.
void DesktopHintsTest::theGameLoadsNoGtk() {
    QFETCH(Session, session);
    QFETCH(bool, gtk);
    QVERIFY(enter(session));
    QProcess game;
    game.setProcessEnvironment(environmentOf(session));
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QStringLiteral(PULTOKRAT), {});
    QVERIFY(game.waitForStarted());
    const qint64 pid = game.processId();
    const bool shown = waitFor([this, pid] { return m_x->showsWindowOf(pid); });
    QFile maps(u"/proc/%1/maps"_s.arg(pid));
    const QByteArray mapped = maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    game.terminate();
    QVERIFY(game.waitForFinished(10000));
    QVERIFY2(shown, "the game showed no window");
    QVERIFY(mapped.contains("/libQt6Widgets.so"));
    QCOMPARE(mapped.contains("/libgtk-3.so"), gtk);
}

QTEST_GUILESS_MAIN(DesktopHintsTest)
#include "tst_desktophints.moc"
