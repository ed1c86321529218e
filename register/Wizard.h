#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>

#include <functional>

enum class TWizardDirection { wdForward, wdBackward };

// Asked before a move; clearing AllowMove keeps the page.
using TWizardButtonClickEvent = std::function<void(QObject* Sender, int CurrentPage, bool& AllowMove)>;
using TEnteringPageEvent = std::function<void(QObject* Sender, int CurrentPage, TWizardDirection Direction)>;
using TUpdateHeadersEvent = std::function<void(QObject* Sender, const QString& HeaderText, const QString& InfoText, int CurrentPage)>;
using TWizardNotifyEvent = std::function<void(QObject* Sender)>;

// The pages of a wizard window, one shown at a time, moved by the window's own Next
// (Finish on the last page) and Back buttons. It writes each page's header and
// information line into two labels of the window, lets the window veto a move, tells it
// which page was entered, and passes over inner pages marked to be skipped. Checks and
// saving belong to the window's handlers.
class TWizard : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr const char* sWizardButtonNextCaption = "&Next >";
    static constexpr const char* sWizardButtonBackCaption = "< &Back";
    static constexpr const char* sWizardButtonFinishCaption = "&Finish";

    explicit TWizard(QWidget* parent = nullptr);

    // Lays out the wizard's window, once its pages are added: the header (in bold) and the
    // information line above the pages, Back and Next at the foot on the right; and takes the
    // buttons and labels as its own.
    void placeIn(QWidget* window, QLabel* header, QLabel* info, QAbstractButton* back, QAbstractButton* next);

    QAbstractButton* ButtonNext() const { return m_buttonNext; }
    void SetButtonNext(QAbstractButton* button);
    QAbstractButton* ButtonBack() const { return m_buttonBack; }
    void SetButtonBack(QAbstractButton* button);
    QLabel* StaticTextHeader() const { return m_staticTextHeader; }
    void SetStaticTextHeader(QLabel* label);
    QLabel* StaticTextInfo() const { return m_staticTextInfo; }
    void SetStaticTextInfo(QLabel* label);
    QStringList HeaderCaption() const { return m_headerCaption; }
    void SetHeaderCaption(const QStringList& lines);
    QStringList InfoCaption() const { return m_infoCaption; }
    void SetInfoCaption(const QStringList& lines);
    bool HideButtons() const { return m_hideButtons; }
    void SetHideButtons(bool hide);

    // The shown page; moving by index refreshes the headers but raises no OnEnteringPage.
    int GetPageIndex() const { return currentIndex(); }
    void SetPageIndex(int index);

    bool GetNextEnabled() const;
    void SetNextEnabled(bool enabled);
    bool GetBackEnabled() const;
    void SetBackEnabled(bool enabled);
    bool GetFinishing() const;

    // Inner pages only: the first and the last page are never skipped.
    virtual bool IsSkipPage(int index) const;
    virtual void SetSkipPage(int index, bool skip);

    TWizardButtonClickEvent OnButtonBackClick;
    TWizardButtonClickEvent OnButtonNextClick;
    TWizardNotifyEvent OnButtonFinishClick;
    TEnteringPageEvent OnEnteringPage;
    TUpdateHeadersEvent OnUpdateHeaders;

protected:
    virtual void ButtonBackClick(QObject* Sender);
    virtual void ButtonNextClick(QObject* Sender);
    virtual void UpdateHeaders();

private:
    void EnableButton(QAbstractButton* button);
    void DisableButton(QAbstractButton* button);
    void AdjustButtonCaptions();
    int GetNextPage() const;
    int GetPrevPage() const;
    void takeClick(QAbstractButton* previous, QAbstractButton* button, void (TWizard::*handler)(QObject*));

    QPointer<QAbstractButton> m_buttonNext;
    QPointer<QAbstractButton> m_buttonBack;
    QPointer<QLabel> m_staticTextHeader;
    QPointer<QLabel> m_staticTextInfo;
    QStringList m_headerCaption;
    QStringList m_infoCaption;
    bool m_hideButtons = false;
};
