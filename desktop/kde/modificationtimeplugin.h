// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// KDE Frameworks 6 declares the plug-in class in a header of its own, 5
// beside the dialog.
#if __has_include(<KPropertiesDialogPlugin>)
#include <KPropertiesDialogPlugin>
#else
#include <KPropertiesDialog>
#endif

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QProcess;
class QWidget;
class KPageWidgetItem;

// The "Modification time" page of KDE's Properties dialog for one local
// regular file: its date and time in two edit boxes and its star date, as
// `quendrel --show` prints them, written through `quendrel --set` when the
// dialog's OK or Apply is pressed. The page holds no rules of its own: the
// installed program reads and writes, exactly as its window does. Folders,
// several files and remote files get no page.
class ModificationTimePlugin : public KPropertiesDialogPlugin
{
    Q_OBJECT

public:
    ModificationTimePlugin(QObject *parent, const QVariantList &arguments);

    void applyChanges() override;

private:
    void showStamp(const QStringList &lines);
    void showFailure(const QString &reason);
    bool edited() const;

    QString m_path;
    KPageWidgetItem *m_pageItem = nullptr;
    QLineEdit *m_dateEdit = nullptr;
    QLineEdit *m_timeEdit = nullptr;
    QLabel *m_starDateLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QWidget *m_stampWidgets = nullptr;
    // The date and time last shown, so that an unedited page writes nothing
    // (a rewrite of the same text would drop the file's fraction of a second).
    QString m_shownDate;
    QString m_shownTime;
    bool m_loaded = false;
};
