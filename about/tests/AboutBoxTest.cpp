// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The about box as the user meets it: its texts, layout and colours, Enter
// closing it, the web address being opened, and the one dialog reused.
#include "AboutBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stands in for the desktop's browser: records every address handed to it.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void openUrl(const QUrl& url) { opened.append(url); }
};

// The dialog's controls, found by the object names that its form gives them.
struct AboutControls {
    explicit AboutControls(const QWidget& box)
        : Panel1(named<QFrame>(box, "Panel1")),
          ProgramIcon(named<QLabel>(box, "ProgramIcon")),
          ProductName(named<QLabel>(box, "ProductName")),
          Version(named<QLabel>(box, "Version")),
          Copyright(named<QLabel>(box, "Copyright")),
          WebLink(named<TWebLinkLabel>(box, "WebLink")),
          OKButton(named<QPushButton>(box, "OKButton")),
          Image1(named<QLabel>(box, "Image1"))
    {
    }

    template <typename T>
    static T* named(const QWidget& box, const char* name)
    {
        T* control = box.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << "no control " << name;
        return control;
    }

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    TWebLinkLabel* WebLink;
    QPushButton* OKButton;
    QLabel* Image1;
};

// Runs `whileOpen` once the dialog's modal loop is running, then exec()s it.
int execWith(TAboutBox& box, std::function<void()> whileOpen)
{
    QTimer::singleShot(0, &box, std::move(whileOpen));
    return box.exec();
}

void pressEnter(TAboutBox& box)
{
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, Qt::Key_Return);
}

TEST(AboutBox, ShowsItsTexts)
{
    TAboutBox box;
    const AboutControls ui(box);
    EXPECT_EQ(box.windowTitle(), "Info");
    EXPECT_EQ(ui.ProductName->text(), "Quendrel DRAVN-Version");
    EXPECT_EQ(ui.Version->text(), "Version 1.0.1");
    EXPECT_TRUE(ui.Copyright->text().startsWith(QStringLiteral("Copyright \u00A9 ")));
    EXPECT_EQ(ui.WebLink->text(), QString::fromLatin1(kQuendrelWebAddress));
    EXPECT_EQ(ui.OKButton->text(), "OK");
    EXPECT_TRUE(ui.OKButton->isDefault());
    // The pictures and the link can be named by a screen reader.
    EXPECT_FALSE(ui.ProgramIcon->accessibleName().isEmpty());
    EXPECT_FALSE(ui.Image1->accessibleName().isEmpty());
    EXPECT_FALSE(ui.WebLink->accessibleName().isEmpty());
}

TEST(AboutBox, KeepsItsLayout)
{
    TAboutBox box;
    const AboutControls ui(box);
    box.show();
    EXPECT_EQ(box.size(), QSize(298, 213));
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "the dialog must not be resizable";
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(ui.Panel1->geometry(), QRect(8, 8, 281, 161));
    EXPECT_EQ(ui.OKButton->geometry(), QRect(111, 180, 75, 25));
    EXPECT_EQ(ui.ProgramIcon->geometry(), QRect(32, 16, 41, 41));
    EXPECT_EQ(ui.Image1->geometry(), QRect(8, 96, 41, 49));
    // Labels sit at their places on the panel and fit it.
    const struct {
        QLabel* label;
        QPoint place;
    } labels[] = {{ui.ProductName, {88, 16}}, {ui.Version, {88, 40}},
                  {ui.Copyright, {8, 80}}, {ui.WebLink, {56, 104}}};
    for (const auto& [label, place] : labels) {
        EXPECT_EQ(label->parentWidget(), ui.Panel1) << label->objectName().toStdString();
        EXPECT_EQ(label->pos(), place) << label->objectName().toStdString();
        EXPECT_TRUE(ui.Panel1->rect().contains(label->geometry()))
            << label->objectName().toStdString();
    }
    EXPECT_EQ(ui.WebLink->width(), 130);
    EXPECT_TRUE(ui.WebLink->wordWrap());

    // The form font, inherited by the labels; the link underlined.
    EXPECT_EQ(box.font().pixelSize(), 11);
    EXPECT_EQ(ui.ProductName->font().pixelSize(), 11);
    EXPECT_TRUE(ui.WebLink->font().underline());
    EXPECT_EQ(ui.WebLink->font().pixelSize(), 11);
    EXPECT_EQ(ui.WebLink->cursor().shape(), Qt::PointingHandCursor);
}

TEST(AboutBox, PaintsBlackWithAGreenBevelledPanel)
{
    TAboutBox box;
    const AboutControls ui(box);
    box.show();
    const QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(290, 100), QColor(Qt::black));
    // Inside the panel, off every label and picture: dark green.
    EXPECT_EQ(shot.pixelColor(8 + 260, 8 + 140), QColor(0, 128, 0));
    // Lowered outer bevel (shadow above, highlight below), raised inner bevel.
    EXPECT_EQ(shot.pixelColor(8 + 100, 8), QColor(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(8 + 100, 9), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(8 + 100, 8 + 160), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(8 + 100, 8 + 159), QColor(128, 128, 128));

    EXPECT_EQ(ui.ProductName->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(ui.Version->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(ui.Copyright->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(ui.WebLink->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    // Some aqua text is really drawn on the link.
    const QImage link = ui.WebLink->grab().toImage();
    bool aqua = false;
    for (int y = 0; y < link.height() && !aqua; ++y)
        for (int x = 0; x < link.width() && !aqua; ++x)
            aqua = link.pixelColor(x, y) == QColor(0, 255, 255);
    EXPECT_TRUE(aqua);
    // The program icon shows through its transparent corners onto the panel.
    const QImage icon = ui.ProgramIcon->grab().toImage();
    EXPECT_EQ(icon.pixelColor(0, 0), QColor(0, 128, 0));
    EXPECT_NE(icon.pixelColor(20, 20), QColor(0, 128, 0));
}

TEST(AboutBox, EnterClosesItAsAccepted)
{
    TAboutBox box;
    bool wasOpen = false;
    const int result = execWith(box, [&] {
        wasOpen = box.isVisible();
        pressEnter(box);
    });
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
}

TEST(AboutBox, ClickOnTheAddressOpensItAndTheDialogStaysOpen)
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
    TAboutBox box;
    const AboutControls ui(box);
    box.show();
    QTest::mouseClick(ui.WebLink, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front(), QUrl(QString::fromLatin1(kQuendrelWebAddress)));
    EXPECT_TRUE(box.isVisible());

    // Tab from OK reaches the link, and Space opens it too; a press that ends
    // off the label is no click.
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    ui.OKButton->setFocus();
    QTest::keyClick(ui.OKButton, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui.WebLink);
    QTest::keyClick(ui.WebLink, Qt::Key_Space);
    EXPECT_EQ(browser.opened.size(), 2);
    QTest::mousePress(ui.WebLink, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(ui.WebLink, Qt::LeftButton, Qt::NoModifier, QPoint(-20, 5));
    EXPECT_EQ(browser.opened.size(), 2);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST(AboutBox, EachExecShowsTheSameDialogCentred)
{
    TAboutBox box;
    const QRect screen = box.screen()->geometry();
    // Closed with Enter the first time, with the close box the second.
    for (int round = 0; round < 2; ++round) {
        QWidget* shown = nullptr;
        QPoint centre;
        execWith(box, [&] {
            shown = QApplication::activeModalWidget();
            centre = box.frameGeometry().center();
            if (round == 0)
                pressEnter(box);
            else
                box.close();
        });
        EXPECT_EQ(shown, &box) << "round " << round;
        EXPECT_LE((centre - screen.center()).manhattanLength(), 2) << "round " << round;
        EXPECT_FALSE(box.isVisible()) << "round " << round;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "AboutBoxTest.moc"
