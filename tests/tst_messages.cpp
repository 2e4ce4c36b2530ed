// The real message box, and the text table under a translation.
#include "app/Messages.h"
#include "texts/Texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {
// Translates one text of one array, as a translated build would.
class OneTextTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) == "MsgLbl" && QByteArray(source) == "Required entry.")
            return QStringLiteral("Eintrag erforderlich.");
        return {};
    }
    bool isEmpty() const override { return false; }
};
} // namespace

class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    void realMessageBox() {
        struct Seen {
            QString text, title;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            qsizetype buttons = 0;
            bool ok = false;
        } seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.buttons = box->buttons().size();
            seen.ok = box->button(QMessageBox::Ok) != nullptr;
            box->button(QMessageBox::Ok)->click();
        });
        const QString text = texts::message(texts::Msg::DistanceRange);
        app::showMessage(nullptr, text, texts::title());
        QCOMPARE(seen.text,
                 QStringLiteral("Distance must be greater than 0 and less than 1,000,000."));
        QCOMPARE(seen.title, QStringLiteral("Lotwright"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, qsizetype(1));
        QVERIFY(seen.ok);
    }

    // A message that quotes a pasted line of a million characters: the box
    // stays on the screen with its button, and the whole text is in its details.
    void longMessageStaysOnTheScreen_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("one long word") << QString(1000000, u'N');
        QTest::newRow("many short words") << QStringLiteral("N 1 E 1 ").repeated(125000);
        QTest::newRow("markup") << QStringLiteral("<h1>N 1 E 1</h1>").repeated(100);
    }
    void longMessageStaysOnTheScreen() {
        QFETCH(QString, line);
        const QString text =
            texts::message(texts::Msg::PasteRefused)
                .arg(QStringLiteral("1"), line, texts::message(texts::Msg::CallNoDegrees));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QRect box, ok;
        QString details, shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!message)
                return;
            box = message->frameGeometry();
            ok = QRect(message->button(QMessageBox::Ok)->mapToGlobal(QPoint(0, 0)),
                       message->button(QMessageBox::Ok)->size());
            details = message->detailedText();
            shown = message->text();
            format = message->textFormat();
            message->button(QMessageBox::Ok)->click();
        });
        app::showMessage(nullptr, text, texts::title());
        QVERIFY2(box.width() <= screen.width(), qPrintable(QString::number(box.width())));
        QVERIFY2(box.height() <= screen.height(), qPrintable(QString::number(box.height())));
        QVERIFY(screen.contains(ok));
        QVERIFY(shown.startsWith(texts::message(texts::Msg::PasteRefused).section(u'%', 0, 0)));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(details, text);
    }

    void translationChangesOnlyTheTable() {
        OneTextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QCOMPARE(texts::message(texts::Msg::RequiredEntry),
                 QStringLiteral("Eintrag erforderlich."));
        QCOMPARE(texts::message(texts::Msg::NoDrawing),
                 QStringLiteral("There is no active drawing."));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(texts::message(texts::Msg::RequiredEntry), QStringLiteral("Required entry."));
    }

    void namedTexts() {
        QCOMPARE(texts::heading(0), QStringLiteral("Line"));
        QCOMPARE(texts::heading(texts::headingCount - 1), QStringLiteral("Distance"));
        QCOMPARE(texts::direction(texts::Direction::E), QStringLiteral("E"));
        QCOMPARE(texts::shapeName(), QStringLiteral("Bornelle"));
        QCOMPARE(texts::stencilFileName(), QStringLiteral("Annotations.QSX"));
        QCOMPARE(texts::message(texts::Msg::NoHelpPage),
                 QStringLiteral("no help is installed for %1"));
    }
};

QTEST_MAIN(MessagesTest)
#include "tst_messages.moc"
