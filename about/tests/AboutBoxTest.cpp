// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The about box as the user meets it: its texts, layout and colours, Enter
// closing it, the web address being opened, and the one dialog reused; its
// link drawn as a wrapped label draws its text, and the keys it takes.
#include "AboutBox.h"
#include "OffscreenTestEnvironment.h"
#include "WebLink.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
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
        : panel(named<QFrame>(box, "panel")),
          programIcon(named<QLabel>(box, "programIcon")),
          productName(named<QLabel>(box, "productName")),
          version(named<QLabel>(box, "version")),
          copyright(named<QLabel>(box, "copyright")),
          webLink(named<WebLink>(box, "webLink")),
          okButton(named<QPushButton>(box, "okButton")),
          starPicture(named<QLabel>(box, "starPicture"))
    {
    }

    template <typename T>
    static T* named(const QWidget& box, const char* name)
    {
        T* control = box.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << "no control " << name;
        return control;
    }

    QFrame* panel;
    QLabel* programIcon;
    QLabel* productName;
    QLabel* version;
    QLabel* copyright;
    WebLink* webLink;
    QPushButton* okButton;
    QLabel* starPicture;
};

// Runs `whileOpen` once the dialog's modal loop is running, then exec()s it.
int execWith(AboutBox& box, std::function<void()> whileOpen)
{
    QTimer::singleShot(0, &box, std::move(whileOpen));
    return box.exec();
}

void pressEnter(AboutBox& box)
{
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, Qt::Key_Return);
}

TEST(AboutBox, ShowsItsTexts)
{
    AboutBox box;
    const AboutControls ui(box);
    EXPECT_EQ(box.windowTitle(), "Info");
    EXPECT_EQ(ui.productName->text(), "Quendrel DRAVN-Version");
    EXPECT_EQ(ui.version->text(), "Version 1.0.1");
    EXPECT_TRUE(ui.copyright->text().startsWith(QStringLiteral("Copyright \u00A9 ")));
    EXPECT_EQ(ui.webLink->text(), QString::fromLatin1(kQuendrelWebAddress));
    EXPECT_EQ(ui.okButton->text(), "OK");
    EXPECT_TRUE(ui.okButton->isDefault());
    // The pictures and the link can be named by a screen reader.
    EXPECT_FALSE(ui.programIcon->accessibleName().isEmpty());
    EXPECT_FALSE(ui.starPicture->accessibleName().isEmpty());
    EXPECT_FALSE(ui.webLink->accessibleName().isEmpty());
}

// A screen reader reads the address as a link, by its name, and its press
// action opens it as a click does; the dialog stays open.
TEST(AboutBox, TheAddressIsALinkToAScreenReader)
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
    AboutBox box;
    const AboutControls ui(box);
    box.show();
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(ui.webLink);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "Quendrel web site");
    EXPECT_EQ(link->text(QAccessible::Description), "Opens https://quendrel.example/ in the web browser");
    EXPECT_TRUE(link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()}));
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front(), QUrl(QString::fromLatin1(kQuendrelWebAddress)));
    EXPECT_TRUE(box.isVisible());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST(AboutBox, KeepsItsLayout)
{
    AboutBox box;
    const AboutControls ui(box);
    box.show();
    EXPECT_EQ(box.size(), QSize(298, 213));
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "the dialog must not be resizable";
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(ui.panel->geometry(), QRect(8, 8, 281, 161));
    EXPECT_EQ(ui.okButton->geometry(), QRect(111, 180, 75, 25));
    EXPECT_EQ(ui.programIcon->geometry(), QRect(32, 16, 41, 41));
    EXPECT_EQ(ui.starPicture->geometry(), QRect(8, 96, 41, 49));
    // Labels sit at their places on the panel and fit it; the address's
    // text lies within a margin of 2 pixels round it.
    const struct {
        QWidget* label;
        QPoint place;
    } labels[] = {{ui.productName, {88, 16}}, {ui.version, {88, 40}},
                  {ui.copyright, {8, 80}}, {ui.webLink, {54, 102}}};
    for (const auto& [label, place] : labels) {
        EXPECT_EQ(label->parentWidget(), ui.panel) << label->objectName().toStdString();
        EXPECT_EQ(label->pos(), place) << label->objectName().toStdString();
        EXPECT_TRUE(ui.panel->rect().contains(label->geometry()))
            << label->objectName().toStdString();
    }
    EXPECT_EQ(ui.webLink->contentsRect().topLeft() + ui.webLink->pos(), QPoint(56, 104));
    // The address is one line, never broken: as wide as it needs, never
    // narrower than the form's 130 for the text.
    const QFontMetrics metrics(ui.webLink->font());
    EXPECT_EQ(ui.webLink->width(),
              std::max(130, metrics.horizontalAdvance(QString::fromLatin1(kQuendrelWebAddress))) + 4);
    EXPECT_EQ(ui.webLink->height(), metrics.height() + 4);

    // The form font, inherited by the labels; the link underlined.
    EXPECT_EQ(box.font().pixelSize(), 11);
    EXPECT_EQ(ui.productName->font().pixelSize(), 11);
    EXPECT_TRUE(ui.webLink->font().underline());
    EXPECT_EQ(ui.webLink->font().pixelSize(), 11);
    EXPECT_EQ(ui.webLink->cursor().shape(), Qt::PointingHandCursor);
}

TEST(AboutBox, PaintsBlackWithAGreenBevelledPanel)
{
    AboutBox box;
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

    EXPECT_EQ(ui.productName->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(ui.version->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(ui.copyright->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(ui.webLink->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    // Some aqua text is really drawn on the link.
    const QImage link = ui.webLink->grab().toImage();
    bool aqua = false;
    for (int y = 0; y < link.height() && !aqua; ++y)
        for (int x = 0; x < link.width() && !aqua; ++x)
            aqua = link.pixelColor(x, y) == QColor(0, 255, 255);
    EXPECT_TRUE(aqua);
    // The program icon shows through its transparent corners onto the panel.
    const QImage icon = ui.programIcon->grab().toImage();
    EXPECT_EQ(icon.pixelColor(0, 0), QColor(0, 128, 0));
    EXPECT_NE(icon.pixelColor(20, 20), QColor(0, 128, 0));
}

// Enter closes the box as it opens, the focus on OK, with or without a
// window it belongs to, and again when the last time it was left with the
// focus on the link (Enter there opens the link).
TEST(AboutBox, EnterClosesItAsAccepted)
{
    QWidget window;
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), &window}) {
        SCOPED_TRACE(parent != nullptr ? "with a parent" : "alone");
        AboutBox box(parent);
        const AboutControls ui(box);
        for (int round = 0; round < 2; ++round) {
            bool wasOpen = false;
            QWidget* focus = nullptr;
            const int result = execWith(box, [&] {
                wasOpen = box.isVisible();
                focus = box.focusWidget();
                pressEnter(box);
                // Still open should Enter have gone elsewhere: closed, and failed.
                if (box.isVisible()) {
                    ui.webLink->setFocus(Qt::TabFocusReason);
                    box.reject();
                }
            });
            EXPECT_TRUE(wasOpen);
            EXPECT_EQ(focus, ui.okButton) << "round " << round;
            EXPECT_EQ(result, QDialog::Accepted) << "round " << round;
            EXPECT_FALSE(box.isVisible());
            ui.webLink->setFocus(Qt::TabFocusReason);
        }
    }
}

TEST(AboutBox, ClickOnTheAddressOpensItAndTheDialogStaysOpen)
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
    AboutBox box;
    const AboutControls ui(box);
    box.show();
    QTest::mouseClick(ui.webLink, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front(), QUrl(QString::fromLatin1(kQuendrelWebAddress)));
    EXPECT_TRUE(box.isVisible());

    // Tab from OK reaches the link, and Space opens it too; a press that ends
    // off the label is no click.
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    ui.okButton->setFocus();
    QTest::keyClick(ui.okButton, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui.webLink);
    QTest::keyClick(ui.webLink, Qt::Key_Space);
    EXPECT_EQ(browser.opened.size(), 2);
    QTest::mousePress(ui.webLink, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(ui.webLink, Qt::LeftButton, Qt::NoModifier, QPoint(-20, 5));
    EXPECT_EQ(browser.opened.size(), 2);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// A key on the focused link: a plain Space, Enter or the keypad's Enter opens
// the address and the dialog stays open; every other key is the dialog's, as
// on its texts: Escape cancels it, and the arrows leave the focus where it
// is.
TEST(AboutBox, KeysOnTheFocusedLink)
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qsizetype opened;
        int result;  // Accepted, Rejected, or -1 for the dialog staying open
    } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, 1, -1},
        {Qt::Key_Space, Qt::ShiftModifier, 0, -1},
        {Qt::Key_Return, Qt::NoModifier, 1, -1},
        {Qt::Key_Enter, Qt::KeypadModifier, 1, -1},
        {Qt::Key_Return, Qt::ControlModifier, 0, -1},
        {Qt::Key_Escape, Qt::NoModifier, 0, QDialog::Rejected},
        {Qt::Key_Left, Qt::NoModifier, 0, -1},
        {Qt::Key_Right, Qt::NoModifier, 0, -1},
        {Qt::Key_Up, Qt::NoModifier, 0, -1},
        {Qt::Key_Down, Qt::NoModifier, 0, -1},
    };
    for (const auto& [key, modifiers, opened, result] : cases) {
        const std::string name = QKeySequence(key | modifiers).toString().toStdString();
        AboutBox box;
        const AboutControls ui(box);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        ui.webLink->setFocus(Qt::TabFocusReason);
        browser.opened.clear();
        QTest::keyClick(ui.webLink, key, modifiers);
        EXPECT_EQ(browser.opened.size(), opened) << name;
        EXPECT_EQ(box.isVisible(), result == -1) << name;
        if (result == -1)
            EXPECT_EQ(QApplication::focusWidget(), ui.webLink) << name;
        else
            EXPECT_EQ(box.result(), result) << name;
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// `widget` drawn at `ratio` device pixels to a pixel, over its parent's ground.
QImage drawnAt(QWidget& widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// While the link has the focus a dotted frame in its colour runs round it
// within its margin, on screens of one and two device pixels to a pixel: it
// covers no pixel of the text (its descenders and the final "/" included),
// and within the margin the link looks as it does without the focus.
TEST(AboutBox, TheFocusedLinkHasADottedFrameRoundItsText)
{
    AboutBox box;
    const AboutControls ui(box);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        ui.okButton->setFocus();
        const QImage plain = drawnAt(*ui.webLink, ratio);
        ui.webLink->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(ui.webLink->hasFocus());
        const QImage framed = drawnAt(*ui.webLink, ratio);
        ASSERT_EQ(framed.size(), plain.size());

        const QRgb ground = plain.pixel(0, 0);
        const int margin = qRound(2 * ratio);
        int text = 0;
        int changedWithin = 0;
        int dots = 0;
        int onText = 0;
        for (int y = 0; y < framed.height(); ++y) {
            for (int x = 0; x < framed.width(); ++x) {
                const bool inMargin = x < margin || y < margin || x >= framed.width() - margin ||
                                      y >= framed.height() - margin;
                text += plain.pixel(x, y) != ground;
                if (framed.pixel(x, y) == plain.pixel(x, y))
                    continue;
                if (!inMargin)
                    ++changedWithin;
                else if (plain.pixel(x, y) != ground)
                    ++onText;
                else
                    dots += framed.pixelColor(x, y) == QColor(0, 255, 255);
            }
        }
        EXPECT_GT(text, 0);
        EXPECT_EQ(changedWithin, 0);
        EXPECT_EQ(onText, 0);
        // Dotted: about half of the way round in the link's colour.
        const qreal way = 2 * (framed.width() + framed.height());
        EXPECT_GT(dots, way / 4);
        EXPECT_LT(dots, way * 3 / 4 * ratio);
    }
}

// The link draws its address as a label on one line that takes the focus
// draws its text in the same font and colours, and takes that label's size
// (at least its width), on screens of one and two device pixels to a pixel:
// short and long addresses, never broken, and an "&" shown as it is, no
// mnemonic.
TEST(AboutBox, TheLinkDrawsItsAddressAsALabelOnOneLineWould)
{
    AboutBox box;
    const AboutControls ui(box);
    QLabel label(ui.panel);
    label.setFont(ui.webLink->font());
    label.setPalette(ui.webLink->palette());
    label.setFocusPolicy(Qt::TabFocus);
    label.setContentsMargins(ui.webLink->contentsMargins());
    const char* const addresses[] = {"https://q.example/", kQuendrelWebAddress,
                                     "https://quendrel.example/downloads/older/versions/index.html",
                                     "https://quendrel.example/?a=1&b=2"};
    for (const char* address : addresses) {
        ui.webLink->resize(134, 17);
        ui.webLink->setUrl(QUrl(QString::fromLatin1(address)));
        label.setText(QString::fromLatin1(address));
        const QSize size(std::max(134, label.sizeHint().width()), label.sizeHint().height());
        EXPECT_EQ(ui.webLink->size(), size) << address;
        label.resize(size);
        for (const qreal ratio : {1.0, 2.0})
            EXPECT_EQ(drawnAt(*ui.webLink, ratio), drawnAt(label, ratio)) << address << " at " << ratio;
        EXPECT_TRUE(ui.webLink->shortcut().isEmpty()) << address;
    }
}

TEST(AboutBox, EachExecShowsTheSameDialogCentred)
{
    AboutBox box;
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
    quendrel::test::useOffscreenPlatformAlone();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "AboutBoxTest.moc"
