// The stand-in's window in a German session: its menus, status line and
// dialogs in German, each menu's access keys apart, and every text of its
// translation translated.
#include "host/standin/model/Model.h"
#include "host/standin/model/PageSetup.h"
#include "host/standin/view/MainWindow.h"
#include "host/standin/view/PageSetupDialog.h"
#include "platform/Translations.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

using model::Application;

namespace {

// The texts that read the same in German: the program's name, and what holds it.
const QStringList sameInGerman = {"Plandra stand-in", "%1[*] \u2013 Plandra stand-in"};

// The access key of a caption, lower case; none without one.
QString accessKey(const QString& text) {
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    return amp >= 0 && amp + 1 < text.size() ? text.mid(amp + 1, 1).toLower() : QString();
}

// No two entries of a menu (or of the menu bar) share an access key.
void keysApart(const QList<QAction*>& actions, const QString& where) {
    QSet<QString> keys;
    for (QAction* action : actions) {
        const QString key = accessKey(action->text());
        if (key.isEmpty())
            continue;
        QVERIFY2(!keys.contains(key), qPrintable(where + ": " + action->text()));
        keys.insert(key);
    }
}

} // namespace

class StandinGermanTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsGerman();
    void windowIsGerman();
};

void StandinGermanTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(platform::installTranslations(QLocale(), QStringLiteral("plandra-standin")));
}

void StandinGermanTest::everyTextIsGerman() {
    QFile file(QStringLiteral(STANDIN_TS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString german = xml.readElementText();
            ++messages;
            QVERIFY2(!unfinished && !german.isEmpty(), qPrintable(source + " is not translated"));
            if (!sameInGerman.contains(source))
                QVERIFY2(german != source, qPrintable(source + " is not translated"));
            // A text that takes an argument keeps it.
            QCOMPARE(german.contains(QLatin1String("%1")), source.contains(QLatin1String("%1")));
            QCOMPARE(german.contains(QLatin1String("%2")), source.contains(QLatin1String("%2")));
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 40);
}

void StandinGermanTest::windowIsGerman() {
    Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    app.newDrawing();
    standin::MainWindow window(app, 7);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList menus;
    for (QAction* action : window.menuBar()->actions())
        menus << action->text();
    QCOMPARE(menus, (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "F&orm", "&Fenster"}));
    keysApart(window.menuBar()->actions(), QStringLiteral("menu bar"));
    for (QAction* action : window.menuBar()->actions()) {
        QMenu* menu = action->menu();
        QVERIFY(menu);
        emit menu->aboutToShow();
        keysApart(menu->actions(), action->text());
    }
    QVERIFY2(window.statusText().contains(QStringLiteral("nichts ausgewählt")),
             qPrintable(window.statusText()));
    // The Edit menu names the window's own steps in German.
    model::Shape& box = app.DrawRectangle(*app.shownPage(), 1, 1, 2, 2);
    app.Select(*app.shownDrawingWindow(), box, 0);
    window.rotateSelection(standin::MainWindow::rotateStep);
    QMenu* edit = window.menuBar()->actions().at(1)->menu();
    emit edit->aboutToShow();
    QCOMPARE(edit->actions().first()->text(), QStringLiteral("&Rückgängig: Drehen"));
    window.undo();
    QVERIFY(window.statusText().contains(QStringLiteral("Zoom ")));

    standin::PageSetupDialog setup(model::currentSetup(app, *app.shownPage()), &window);
    QCOMPARE(setup.windowTitle(), QStringLiteral("Seite einrichten"));
    QStringList labels;
    for (QLabel* label : setup.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("&Papier:")), qPrintable(labels.join(", ")));
    QSet<QString> keys;
    for (const QString& label : labels)
        if (!accessKey(label).isEmpty())
            keys.insert(accessKey(label));
    QCOMPARE(keys.size(), 3);
}

QTEST_MAIN(StandinGermanTest)
#include "tst_standin_german.moc"
