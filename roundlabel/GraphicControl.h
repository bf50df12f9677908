// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windowless control base of the round label.
//
// A Qt child widget without a native window of its own paints on its
// parent's surface, which is what this base stands on.  It adds only what
// the round label needs: the opaque flag, the loading state with its
// loading-finished hook, the caption text with its text-changed
// notification and the font-changed notification.
#pragma once

#include <QString>
#include <QWidget>

class TGraphicControl : public QWidget
{
    Q_OBJECT

public:
    // A control constructed with a parent starts in the loading state: that
    // is how a form built by uic's setupUi() creates it, before setupUi sets
    // its properties.  The loading state ends with Loaded(), which the form
    // calls after setupUi (see TCustomRoundLabel::LoadedAll); should the form
    // not do so, a queued call ends it when the event loop next runs.
    // A control constructed without a parent is not loading.
    explicit TGraphicControl(QWidget *parent = nullptr);
    ~TGraphicControl() override;

    // Whether the control's properties are still being set by its form.
    bool IsLoading() const { return m_loading; }
    // Enters the loading state (for forms that set properties by hand).
    void BeginLoading() { m_loading = true; }
    // Loading-finished hook: ends the loading state.  Overrides call the
    // inherited version first and then react to the finished set-up.
    virtual void Loaded();

    // The caption text.  Setting a different text sends TextChanged();
    // setting the same text does nothing.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The opaque flag of the control style.
    bool IsOpaque() const { return m_opaque; }

protected:
    void SetOpaque(bool opaque);

    // Text-changed notification, sent after the caption really changed.
    virtual void TextChanged();
    // Font-changed notification (Qt's QEvent::FontChange, also when the
    // font comes from the parent).  The base asks for a repaint.
    virtual void FontChanged();

    void changeEvent(QEvent *event) override;

private:
    QString m_caption;
    bool m_opaque = false;
    bool m_loading = false;
};
