// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "ui_MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSocketNotifier>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <cerrno>
#include <utility>

#include "DroppedFiles.h"
#include "ElbowPicture.h"
#include "ErrorBox.h"
#include "FailureText.h"
#include "FormFont.h"
#include "OutcomeReport.h"
#include "Placement.h"
#include "PlainText.h"
#include "RoundLabel.h"
#include "StampFile.h"
#include "StampText.h"
#include "Translations.h"
#include "pictures.h"

namespace {

const QColor kLime(0, 255, 0);
const QColor kFuchsia(255, 0, 255);
constexpr int kFlashMilliseconds = 150;
// How long "&Get it!" says that a write failed.
constexpr int kFailureNoticeMilliseconds = 1000;
// How long after the first news of a change at the file the window looks:
// an editor's save comes as a few changes in a row.
constexpr int kFollowMilliseconds = 50;

QString textFromLocal(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// A path as the window shows it: decoded as the file system encodes names.
QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string localFromText(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

bool placedByCompositor()
{
    // A Wayland client cannot place its own window; the compositor moves it.
    // Qt's Wayland platforms are "wayland" and its variants ("wayland-egl").
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The action under which a drop is taken: copy or link, never move, so that
// the source never deletes the file it hands over.
std::optional<Qt::DropAction> harmlessDropAction(Qt::DropActions possible)
{
    if (possible & Qt::CopyAction)
        return Qt::CopyAction;
    if (possible & Qt::LinkAction)
        return Qt::LinkAction;
    return std::nullopt;
}

// Watches the window's edit boxes: a key pressed with Alt or Meta is a command,
// never text. It reaches an edit box only after the round labels have been
// offered it as a mnemonic (they watch the whole application, and an
// application's filters run before a widget's own) and none has used it; it
// then does nothing, rather than put a letter into a date or time behind the
// user's back. AltGr is not Alt: the characters typed with it pass as usual.
class CommandKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// A palette that gives `role` the colour in every colour group (active,
// inactive, disabled); a widget given it inherits all other roles.
QPalette colourOf(QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette;
    palette.setColor(role, colour);
    return palette;
}

QPixmap transparentPicture(const QImage& picture)
{
    // The colour of the bottom-left pixel is the picture's transparent colour.
    QImage withAlpha = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < withAlpha.height(); ++y)
        for (int x = 0; x < withAlpha.width(); ++x)
            if (withAlpha.pixel(x, y) == transparent)
                withAlpha.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(withAlpha);
}

}  // namespace

MainWindow::MainWindow(std::optional<std::string> firstArgument, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::MainWindow>()),
      firstArgument_(std::move(firstArgument))
{
    setFont(quendrel::formFont());
    // The window's colours, in one place: the ground black (the path and the
    // command bar fill with it too), the path and the title white on it, the
    // bars on the left lime. The round labels, command buttons and edit boxes
    // take their lime from their own colour in the form.
    setPalette(colourOf(QPalette::Window, Qt::black));
    {
        // A line edit lays out its (still empty) text in the application's
        // font before it takes its own: built under the default font, the
        // window would look up and load a font it never shows. Under the form
        // font it loads none but its own; every control keeps the fonts the
        // form gives it once the default is back.
        const QFont applicationFont = QApplication::font();
        QApplication::setFont(font());
        ui_->setupUi(this);
        QApplication::setFont(applicationFont);
    }
    for (QLabel* text : {ui_->pathLabel, ui_->titleLabel})
        text->setPalette(colourOf(QPalette::WindowText, Qt::white));
    for (QWidget* bar : {ui_->dragBar, ui_->elbow})
        bar->setPalette(colourOf(QPalette::Window, kLime));
    translateForm();
    // What the rows and the star date show before any file, and again after
    // a load that failed.
    firstTexts_ = {ui_->originalDate->text(), ui_->originalTime->text(), ui_->newDate->text(), ui_->newTime->text(),
                   ui_->starDate->text()};
    nameBoxes();
    RoundLabel::finishLoadingAll(this);

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(396, 182);

    QFont titleFont = ui_->titleLabel->font();
    titleFont.setPixelSize(13);
    ui_->titleLabel->setFont(titleFont);
    ui_->pathLabel->adjustSize();

    showElbow();
    setStarDateText(firstTexts_.starDate);

    flashTimer_ = new QTimer(this);
    flashTimer_->setObjectName(QStringLiteral("flashTimer"));
    flashTimer_->setInterval(kFlashMilliseconds);
    connect(flashTimer_, &QTimer::timeout, this, &MainWindow::endFlash);
    failureNoticeTimer_ = new QTimer(this);
    failureNoticeTimer_->setObjectName(QStringLiteral("failureNoticeTimer"));
    failureNoticeTimer_->setSingleShot(true);
    failureNoticeTimer_->setInterval(kFailureNoticeMilliseconds);
    connect(failureNoticeTimer_, &QTimer::timeout, this, [this] { ui_->applyButton->setNotice({}); });

    followTimer_ = new QTimer(this);
    followTimer_->setObjectName(QStringLiteral("followTimer"));
    followTimer_->setSingleShot(true);
    followTimer_->setInterval(kFollowMilliseconds);
    connect(followTimer_, &QTimer::timeout, this, &MainWindow::followFile);
    if (pathWatch_.descriptor() >= 0) {
        auto* news = new QSocketNotifier(pathWatch_.descriptor(), QSocketNotifier::Read, this);
        connect(news, &QSocketNotifier::activated, this, [this] {
            if (pathWatch_.takeEvents() && !followTimer_->isActive())
                followTimer_->start();
        });
    }

    // Enter in either editable box applies them, as a click on "&Get it!" does;
    // the typing starts in the new date.
    connect(ui_->newDate, &QLineEdit::returnPressed, this, &MainWindow::applyStamp);
    connect(ui_->newTime, &QLineEdit::returnPressed, this, &MainWindow::applyStamp);
    ui_->newDate->setFocus();

    connect(ui_->applyButton, &QAbstractButton::clicked, this, &MainWindow::applyStamp);
    connect(ui_->exitButton, &QAbstractButton::clicked, this, &QWidget::close);
    connect(ui_->infoButton, &QAbstractButton::clicked, this, &MainWindow::openAboutBox);
    outcomeReport_ = new OutcomeReport(ui_->applyButton, this);
    // Ctrl+O: the desktop's file dialog, whose file opens as a dropped one.
    auto* open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &MainWindow::chooseFile);

    ui_->dragBar->installEventFilter(this);
    ui_->pathLabel->installEventFilter(this);
    auto* commandKeys = new CommandKeyFilter(this);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->installEventFilter(commandKeys);
        // A drag of files over an edit box is the window's (see eventFilter).
        edit->installEventFilter(this);
    }
}

MainWindow::~MainWindow() = default;

void MainWindow::translateForm()
{
    // The form holds the English texts; each is set again through the
    // translation, so that the English window is the form's as it stands.
    // The underlined letters are chosen per language: no two of one language
    // may share a letter.
    //: The path line before any file is shown.
    ui_->pathLabel->setText(tr("No opened File"));
    //: The caption of the row that shows the file's time (read-only).
    ui_->originalCaption->setText(tr("Original:"));
    //: The caption of the row where the new date and time are typed.
    ui_->newCaption->setText(tr("Edit:"));
    //: The star-date line before a file's time is shown.
    ui_->starDate->setText(tr("Stardate?"));
    //: The button that writes the edited date and time to the file; "&" marks its Alt letter.
    ui_->applyButton->setText(tr("&Get it!"));
    //: The button that quits; "&" marks its Alt letter.
    ui_->exitButton->setText(tr("&Exit"));
    //: The button that opens the about box; "&" marks its Alt letter.
    ui_->infoButton->setText(tr("&Info"));
}

void MainWindow::nameBoxes()
{
    // The edit boxes show no caption of their own ("Original:" and "Edit:"
    // name their rows): a screen reader names them in the user's language.
    // The command buttons are named by their captions, as the screen shows
    // them.
    ui_->originalDate->setAccessibleName(tr("Original date"));
    ui_->originalTime->setAccessibleName(tr("Original time"));
    ui_->newDate->setAccessibleName(tr("New date"));
    ui_->newTime->setAccessibleName(tr("New time"));
}

void MainWindow::showElbow()
{
    // Drawn for the screen's density, and again when the window moves to a
    // screen of another density.
    const qreal ratio = devicePixelRatioF();
    if (ratio == elbowRatio_)
        return;
    elbowRatio_ = ratio;
    ui_->elbowPicture->setPixmap(transparentPicture(quendrel::elbowPicture(ratio)));
}

void MainWindow::setAboutBox(QDialog* aboutBox)
{
    aboutBox_ = aboutBox;
    makeAboutBox_ = nullptr;
}

void MainWindow::setAboutBox(std::function<QDialog*()> makeAboutBox)
{
    aboutBox_ = nullptr;
    makeAboutBox_ = std::move(makeAboutBox);
}

void MainWindow::openFirstFile()
{
    quendrel::guarded(this, [&] {
        stamp::setDatePattern("dd.mm.yyyy");
        setAcceptDrops(true);
        if (firstArgument_)
            loadFile(*firstArgument_);
    });
}

void MainWindow::applyStamp()
{
    // A change at the file that the window has not shown yet is shown first,
    // so that the stamp goes to the file the path names now and an untouched
    // edit row holds the file's time as it is now, not as it was.
    followFile();
    quendrel::guarded(this, [&] {
        const std::string dateText = localFromText(ui_->newDate->text());
        const std::string timeText = localFromText(ui_->newTime->text());
        const stamp::ApplyOutcome outcome = currentFile_.apply(dateText, timeText, *this);
        if (outcome != stamp::ApplyOutcome::Written) {
            const std::string line = failureLine(outcome, stamp::joinStampText(dateText, timeText));
            emit failureReported(QString::fromStdString(line));
            emit beepRequested();
            // Seen without the bell, which many desktops mute and Wayland lacks,
            // and heard through a screen reader; a flash still running ends.
            endFlash();
            ui_->applyButton->setNotice(tr("Not written!"));
            failureNoticeTimer_->start();
            outcomeReport_->tell(failureText(outcome), true);
            return;
        }
        failureNoticeTimer_->stop();
        ui_->applyButton->setNotice({});
        ui_->applyButton->setColor(kFuchsia);
        // A flash already running keeps its end: starting it again would restart it.
        if (!flashTimer_->isActive())
            flashTimer_->start();
        outcomeReport_->tell(tr("Written: %1 %2.").arg(ui_->newDate->text(), ui_->newTime->text()), false);
    });
}

QString MainWindow::failureText(stamp::ApplyOutcome outcome) const
{
    if (outcome == stamp::ApplyOutcome::ParseFailed)
        return tr("Not written: the date and time cannot be read.");
    if (currentFile_.handle() < 0)
        return tr("Not written: no file is open.");
    // The reason in the words of the error box; the current file answers a
    // date it cannot pack with EINVAL.
    const int code = currentFile_.lastError();
    return tr("Not written: the file's time cannot be set: %1.")
        .arg(quendrel::FailureText::reason(code == EINVAL ? stamp::kDateNotWritable : code));
}

void MainWindow::forgetOutcome()
{
    failureNoticeTimer_->stop();
    ui_->applyButton->setNotice({});
    outcomeReport_->forget();
}

void MainWindow::endFlash()
{
    flashTimer_->stop();
    ui_->applyButton->setColor(kLime);
}

void MainWindow::followFile()
{
    followTimer_->stop();
    // Released (or not shown yet): there is no file to follow.
    if (!acceptDrops())
        return;
    quendrel::guarded(this, [&] {
        const QScopedValueRollback<bool> following(followingFile_, true);
        // Watched again before the look, as the path resolves now (a folder
        // put back, a link's target made again): whatever changes after this
        // is told, whatever changed before it the look sees.
        pathWatch_.watch(currentFile_.path());
        switch (currentFile_.recheck(*this)) {
        case stamp::PathChange::None:
        case stamp::PathChange::TimeChanged:
            break;
        case stamp::PathChange::Replaced: {
            const std::string path = currentFile_.path();
            openFile(path);
            break;
        }
        case stamp::PathChange::Gone: {
            const QString form = tr("%1 (not found)");
            showPathLine(form);
            outcomeReport_->tellNews(form.arg(shownPath_));
            break;
        }
        }
    });
}

void MainWindow::releaseFile()
{
    quendrel::guarded(this, [&] {
        pathWatch_.clear();
        currentFile_.close();
        setAcceptDrops(false);
    });
}

void MainWindow::grabDragBar(Qt::MouseButton button, QPoint position)
{
    dragOrigin_ = position;
    if (button == Qt::LeftButton && placedByCompositor()) {
        if (QWindow* window = windowHandle())
            window->startSystemMove();
    }
}

void MainWindow::dragBarMoved(Qt::MouseButtons buttons, QPoint position)
{
    if (!(buttons & Qt::LeftButton) || placedByCompositor())
        return;
    // Top first, then Left: the grabbed point of the bar stays under the pointer.
    move(x(), y() + position.y() - dragOrigin_.y());
    move(x() + position.x() - dragOrigin_.x(), y());
}

void MainWindow::openDroppedFile(const QMimeData* mime)
{
    quendrel::guarded(this, [&] {
        const std::optional<std::string> path = quendrel::firstDroppedFile(mime);
        if (!path)
            return;
        openFile(*path);
    });
}

void MainWindow::chooseFile()
{
    quendrel::guarded(this, [&] {
        // The dialog starts in the folder of the shown file. Closed without
        // a choice, it leaves the window as it was.
        const QString shown = pathText(currentFile_.path());
        const QString chosen =
            QFileDialog::getOpenFileName(this, tr("Open File"), shown.isEmpty() ? QString() : QFileInfo(shown).path());
        if (chosen.isEmpty() || !acceptDrops())
            return;
        openFile(QFile::encodeName(chosen).toStdString());
    });
}

void MainWindow::openFile(const std::string& path)
{
    // Nothing said about the last file's stamp stays for the new one.
    forgetOutcome();
    loadFile(path);
}

void MainWindow::openAboutBox()
{
    quendrel::guarded(this, [&] {
        if (makeAboutBox_) {
            // Made once: the maker is spent even should it throw.
            const auto make = std::exchange(makeAboutBox_, nullptr);
            aboutBox_ = make();
        }
        if (aboutBox_)
            aboutBox_->exec();
    });
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &MainWindow::showElbow);
    showElbow();
    // The window has no frame: its outer box is its own.
    quendrel::centreOnScreen(*this, screen(), size());
    openFirstFile();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The user comes back to the window: what it shows is looked at again.
    // The kernel does not tell of every change (one made on the far side of
    // a network or FUSE mount, a mount put over a folder on the way). The
    // look waits for the follow timer, so that news from the watch at the
    // same time makes it no second look.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !followTimer_->isActive())
        followTimer_->start();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    releaseFile();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is the first move: the same answer.
    dragMoveEvent(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    const auto action = harmlessDropAction(event->possibleActions());
    if (action && acceptDrops() && quendrel::carriesLocalFile(event->mimeData())) {
        event->setDropAction(*action);
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const auto action = harmlessDropAction(event->possibleActions());
    if (!action || !acceptDrops()) {
        event->ignore();
        return;
    }
    // The drop is finished when this returns; an error box of the load waits
    // until then (it is queued).
    event->setDropAction(*action);
    event->accept();
    openDroppedFile(event->mimeData());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Files dropped on an edit box open as anywhere else on the window: the
    // box would paste their address (a file manager offers it as text as
    // well). A drag of text alone still goes to the box.
    if (qobject_cast<QLineEdit*>(watched) != nullptr) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!quendrel::carriesLocalFile(drag->mimeData()))
                break;
            dragMoveEvent(drag);
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!quendrel::carriesLocalFile(drop->mimeData()))
                break;
            dropEvent(drop);
            return true;
        }
        default:
            break;
        }
    }
    // The whole path as the path's tooltip, made for the screen it shows on.
    // Made when asked for, not kept as the label's tooltip text: that is
    // rich text, which assistive technology would be handed as the label's
    // description.
    if (watched == ui_->pathLabel && event->type() == QEvent::ToolTip) {
        if (shownPath_.isEmpty())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QLabel* label = ui_->pathLabel;
        QToolTip::showText(help->globalPos(), quendrel::plainToolTip(shownPath_, label->screen()->availableGeometry()),
                           label);
        return true;
    }
    if (watched == ui_->dragBar) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            grabDragBar(mouse->button(), mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            dragBarMoved(mouse->buttons(), mouse->position().toPoint());
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showPath(const std::string& path)
{
    shownPath_ = pathText(path);  // the tooltip (see eventFilter)
    showPathLine(QStringLiteral("%1"));
}

void MainWindow::showPathLine(const QString& form)
{
    // A path wider than the room up to the window's right edge loses its
    // middle, so that the file's name stays in sight; the whole path is the
    // tooltip and what a screen reader reads.
    QLabel* label = ui_->pathLabel;
    const QFontMetrics metrics = label->fontMetrics();
    const int room = width() - label->x() - metrics.horizontalAdvance(form.arg(QString()));
    label->setText(form.arg(metrics.horizontalAdvance(shownPath_) <= room
                                ? shownPath_
                                : metrics.elidedText(shownPath_, Qt::ElideMiddle, room)));
    label->setAccessibleName(form.arg(shownPath_));
    label->adjustSize();
}

bool MainWindow::editRowTyped() const
{
    return ui_->newDate->isModified() || ui_->newTime->isModified();
}

bool MainWindow::keepsEditRow() const
{
    return followingFile_ && editRowTyped();
}

void MainWindow::showStamp(const std::string& dateText, const std::string& timeText)
{
    ui_->originalDate->setText(textFromLocal(dateText));
    ui_->originalTime->setText(textFromLocal(timeText));
}

void MainWindow::showEditable(const std::string& dateText, const std::string& timeText)
{
    // The star date goes with the edit row: both stay when it is kept.
    if (keepsEditRow())
        return;
    ui_->newDate->setText(textFromLocal(dateText));
    ui_->newTime->setText(textFromLocal(timeText));
}

void MainWindow::showStarDate(const std::string& starDateText)
{
    if (keepsEditRow())
        return;
    setStarDateText(quendrel::translatedStarDate(textFromLocal(starDateText)));
}

void MainWindow::setStarDateText(const QString& text)
{
    ui_->starDate->setText(text);
    ui_->starDate->setAccessibleName(ui_->starDate->text());
}

void MainWindow::showNoStamp()
{
    showFirstTexts();
}

void MainWindow::showFirstTexts()
{
    ui_->originalDate->setText(firstTexts_.originalDate);
    ui_->originalTime->setText(firstTexts_.originalTime);
    if (keepsEditRow())
        return;
    ui_->newDate->setText(firstTexts_.newDate);
    ui_->newTime->setText(firstTexts_.newTime);
    setStarDateText(firstTexts_.starDate);
}

// A failed load leaves nothing of the previous file on the window, so that no
// click can write its stamp to the new one; it says why on standard error and
// in the error box (once the running handler has finished).
void MainWindow::loadFile(const std::string& path)
{
    // The path is followed from before the load on, whatever the load finds
    // there: a change while it reads is told, not lost.
    pathWatch_.watch(path);
    const int reason = currentFile_.load(path, *this);
    if (reason == 0)
        return;
    showFirstTexts();
    // A file whose time could not be read is open still.
    const bool opened = currentFile_.handle() >= 0;
    emit failureReported(QString::fromStdString(opened ? quendrel::FailureText::cannotReadTimeLine(path, reason)
                                                       : quendrel::FailureText::cannotOpenLine(path, reason)));
    quendrel::queueErrorBox(this, quendrel::FailureText::loadMessage(pathText(path), reason, opened));
}

std::string MainWindow::failureLine(stamp::ApplyOutcome outcome, const std::string& joinedText) const
{
    using quendrel::FailureText;
    if (outcome == stamp::ApplyOutcome::ParseFailed)
        return FailureText::notADateAndTimeLine(currentFile_.path(), joinedText);
    if (currentFile_.handle() < 0)
        return FailureText::noFileOpenLine();
    return FailureText::cannotWriteLine(currentFile_.path(), currentFile_.lastError());
}

namespace quendrel {

void setUpApplication()
{
    // The name is also the error box's title. No display name is set: Qt
    // would add it to every window's title ("Quendrel — quendrel").
    QApplication::setApplicationName(QStringLiteral("quendrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quendrel"));
    QApplication::setWindowIcon(programIcon());
}

}  // namespace quendrel
