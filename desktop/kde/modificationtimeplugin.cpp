// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "modificationtimeplugin.h"

#include <KFileItem>
#include <KLocalizedString>
#include <KPageWidgetItem>
#include <KPluginFactory>
#include <KPropertiesDialog>

#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

K_PLUGIN_CLASS_WITH_JSON(ModificationTimePlugin, "quendrel_properties.json")

namespace
{
const QString program = QStringLiteral("quendrel");
// The longest a --show or --set may take before the page gives up on it;
// both normally answer at once.
constexpr int timeoutMilliseconds = 30000;

// What a run of the program gave: the three lines it prints (date, time,
// star date) when it succeeded, else the reason it gave or why it could not run.
struct Outcome {
    bool ok = false;
    QStringList lines;
    QString reason;
};

// Runs the program with arguments without blocking the dialog and calls done
// once with the outcome. It runs with the file manager's environment, so it
// speaks the user's language.
void runProgram(QObject *owner, const QStringList &arguments, const std::function<void(const Outcome &)> &done)
{
    auto *process = new QProcess(owner);
    process->setStandardInputFile(QProcess::nullDevice());
    auto *timer = new QTimer(process);
    timer->setSingleShot(true);
    // Called once: finished and errorOccurred may both come for one run.
    auto finish = [process, done](const Outcome &outcome) {
        if (process->property("quendrelDone").toBool())
            return;
        process->setProperty("quendrelDone", true);
        process->disconnect();
        process->deleteLater();
        done(outcome);
    };
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), owner, [process, finish](int exitCode, QProcess::ExitStatus status) {
        Outcome outcome;
        const QString out = QString::fromLocal8Bit(process->readAllStandardOutput());
        outcome.lines = out.split(QLatin1Char('\n'));
        if (outcome.lines.last().isEmpty())
            outcome.lines.removeLast();
        outcome.ok = status == QProcess::NormalExit && exitCode == 0 && outcome.lines.size() == 3;
        if (!outcome.ok) {
            outcome.reason = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
            if (outcome.reason.isEmpty())
                outcome.reason = i18n("cannot run quendrel: %1", status == QProcess::NormalExit
                                          ? QStringLiteral("exit status %1").arg(exitCode)
                                          : process->errorString());
        }
        finish(outcome);
    });
    QObject::connect(process, &QProcess::errorOccurred, owner, [process, finish](QProcess::ProcessError error) {
        // A crash or a time-out comes with finished() too, once the process has ended.
        if (error != QProcess::FailedToStart)
            return;
        finish({false, {}, i18n("cannot run quendrel: %1", process->errorString())});
    });
    QObject::connect(timer, &QTimer::timeout, process, [process]() {
        process->kill();
    });
    process->start(program, arguments);
    timer->start(timeoutMilliseconds);
}
} // namespace

ModificationTimePlugin::ModificationTimePlugin(QObject *parent, const QVariantList &)
    // KDE Frameworks 5 takes the dialog, 6 any parent: the parent is the dialog.
    : KPropertiesDialogPlugin(qobject_cast<KPropertiesDialog *>(parent))
{
    // One local regular file (or a link to one), else no page.
    const KFileItemList items = properties->items();
    if (items.size() != 1)
        return;
    const KFileItem::MostLocalUrlResult mostLocal = items.first().isMostLocalUrl();
    if (!mostLocal.local || !QFileInfo(mostLocal.url.toLocalFile()).isFile())
        return;
    m_path = mostLocal.url.toLocalFile();

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_stampWidgets = new QWidget(page);
    auto *form = new QFormLayout(m_stampWidgets);
    form->setContentsMargins(0, 0, 0, 0);
    m_dateEdit = new QLineEdit(m_stampWidgets);
    m_dateEdit->setObjectName(QStringLiteral("quendrelDate"));
    m_timeEdit = new QLineEdit(m_stampWidgets);
    m_timeEdit->setObjectName(QStringLiteral("quendrelTime"));
    form->addRow(i18n("&Date:"), m_dateEdit);
    form->addRow(i18n("&Time:"), m_timeEdit);
    // The star date's line, as --show prints it, names itself.
    m_starDateLabel = new QLabel(m_stampWidgets);
    m_starDateLabel->setObjectName(QStringLiteral("quendrelStarDate"));
    m_starDateLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(m_starDateLabel);
    m_messageLabel = new QLabel(page);
    m_messageLabel->setObjectName(QStringLiteral("quendrelMessage"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_stampWidgets);
    layout->addWidget(m_messageLabel);
    layout->addStretch();
    // Nothing to edit until the program has shown the stamp.
    m_stampWidgets->setEnabled(false);
    for (QLineEdit *edit : {m_dateEdit, m_timeEdit})
        connect(edit, &QLineEdit::textEdited, this, [this]() {
            setDirty(true);
        });
    m_pageItem = properties->addPage(page, i18n("Modification time"));

    QPointer<ModificationTimePlugin> self(this);
    runProgram(this, {QStringLiteral("--show"), QStringLiteral("--"), m_path}, [self](const Outcome &outcome) {
        if (!self)
            return;
        if (outcome.ok) {
            self->showStamp(outcome.lines);
            self->m_loaded = true;
            self->m_stampWidgets->setEnabled(true);
        } else {
            // A file that Quendrel would not stamp: its reason, no edit boxes.
            self->m_stampWidgets->hide();
            self->showFailure(outcome.reason);
        }
    });
}

void ModificationTimePlugin::showStamp(const QStringList &lines)
{
    m_shownDate = lines.at(0);
    m_shownTime = lines.at(1);
    m_dateEdit->setText(m_shownDate);
    m_timeEdit->setText(m_shownTime);
    m_starDateLabel->setText(lines.at(2));
}

void ModificationTimePlugin::showFailure(const QString &reason)
{
    m_messageLabel->setText(reason);
}

bool ModificationTimePlugin::edited() const
{
    return m_dateEdit->text() != m_shownDate || m_timeEdit->text() != m_shownTime;
}

void ModificationTimePlugin::applyChanges()
{
    if (!m_loaded || !edited())
        return;
    // The dialog learns from this call whether to close, so the write is
    // waited for here; the dialog keeps drawing meanwhile, and takes no input,
    // so that it is not applied a second time.
    const QString stamp = m_dateEdit->text() + QLatin1Char(' ') + m_timeEdit->text();
    Outcome result;
    QEventLoop loop;
    runProgram(this, {QStringLiteral("--set"), stamp, QStringLiteral("--"), m_path}, [&result, &loop](const Outcome &outcome) {
        result = outcome;
        loop.quit();
    });
    properties->setEnabled(false);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    properties->setEnabled(true);

    if (result.ok) {
        showStamp(result.lines);
        m_messageLabel->setText(i18n("Modification time changed."));
        setDirty(false);
        return;
    }
    // Nothing was written: the edit boxes keep what was typed, the page shows
    // why, and the dialog stays open on it.
    showFailure(result.reason);
    properties->setCurrentPage(m_pageItem);
    properties->abortApplying();
}

#include "modificationtimeplugin.moc"
