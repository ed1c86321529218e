/*
 * Drives a stack of wizard pages from two outside buttons and two outside labels. placeIn lays
 * these out and passes them to the setters, which connect each button's clicked signal to
 * ButtonNextClick or ButtonBackClick. A click first asks the window's handler, then moves to the
 * next or previous page not marked as skipped, recaptions Next as Finish on the last page and
 * reports the page entered. Every page change refills the header and info labels from the caption
 * lists by page index. Buttons and labels are held through QPointer, so a deleted one reads as
 * null, and the helpers check for that.
 */
#include "register/Wizard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A page marked to be skipped carries this property.
constexpr const char* SkipProperty = "wizardSkipPage";

} // namespace

TWizard::TWizard(QWidget* parent)
    : QStackedWidget(parent)
{
}

void TWizard::placeIn(QWidget* window, QLabel* header, QLabel* info, QAbstractButton* back, QAbstractButton* next)
{
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(next);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(header);
    layout->addWidget(info);
    // Stretch 1 gives the pages all spare height, so the labels and buttons keep their natural
    // size.
    layout->addWidget(this, 1);
    layout->addLayout(buttons);

    SetButtonNext(next);
    SetButtonBack(back);
    SetStaticTextHeader(header);
    SetStaticTextInfo(info);
}

void TWizard::takeClick(QAbstractButton* previous, QAbstractButton* button, void (TWizard::*handler)(QObject*))
{
    // Only this wizard's own connections to the old button are dropped. Setting the same button
    // again neither disconnects nor reconnects it, so it never gains a second clicked handler; the
    // lambda passes the button on as Sender.
    if (previous && previous != button)
        disconnect(previous, nullptr, this, nullptr);
    if (button && previous != button)
        connect(button, &QAbstractButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
}

void TWizard::SetButtonNext(QAbstractButton* button)
{
    takeClick(m_buttonNext, button, &TWizard::ButtonNextClick);
    m_buttonNext = button;
    // Finish shows from the start only when exactly one page exists; with zero pages or several
    // pages the caption is Next until AdjustButtonCaptions runs after a move.
    if (button)
        button->setText(QString::fromLatin1(count() == 1 ? sWizardButtonFinishCaption : sWizardButtonNextCaption));
}

void TWizard::SetButtonBack(QAbstractButton* button)
{
    takeClick(m_buttonBack, button, &TWizard::ButtonBackClick);
    m_buttonBack = button;
    if (button) {
        button->setText(QString::fromLatin1(sWizardButtonBackCaption));
        // Back always starts disabled, whichever page is shown, and also hidden if HideButtons is
        // already on.
        DisableButton(button);
    }
}

void TWizard::SetStaticTextHeader(QLabel* label)
{
    m_staticTextHeader = label;
    UpdateHeaders();
}

void TWizard::SetStaticTextInfo(QLabel* label)
{
    m_staticTextInfo = label;
    UpdateHeaders();
}

void TWizard::SetHeaderCaption(const QStringList& lines)
{
    m_headerCaption = lines;
    UpdateHeaders();
}

void TWizard::SetInfoCaption(const QStringList& lines)
{
    m_infoCaption = lines;
    UpdateHeaders();
}

void TWizard::SetHideButtons(bool hide)
{
    m_hideButtons = hide;
    for (QAbstractButton* button : {m_buttonNext.data(), m_buttonBack.data()})
        if (button)
            button->setVisible(!hide || button->isEnabled());
}

void TWizard::SetPageIndex(int index)
{
    // The current page and out-of-range indices are ignored without touching the headers, which
    // lets the click handlers compare the index before and after to see whether a move happened.
    if (index == GetPageIndex() || index < 0 || index >= count())
        return;
    setCurrentIndex(index);
    UpdateHeaders();
}

bool TWizard::GetNextEnabled() const { return m_buttonNext && m_buttonNext->isEnabled(); }

void TWizard::SetNextEnabled(bool enabled)
{
    enabled ? EnableButton(m_buttonNext) : DisableButton(m_buttonNext);
}

bool TWizard::GetBackEnabled() const { return m_buttonBack && m_buttonBack->isEnabled(); }

void TWizard::SetBackEnabled(bool enabled)
{
    enabled ? EnableButton(m_buttonBack) : DisableButton(m_buttonBack);
}

bool TWizard::GetFinishing() const
{
    // With zero or one page, Next always finishes; otherwise it finishes only on the last page.
    // Example: with 4 pages on index 3, 3 + 1 == 4, so it is finishing.
    return count() <= 1 || GetPageIndex() + 1 == count();
}

void TWizard::EnableButton(QAbstractButton* button)
{
    if (!button)
        return;
    // Enabling always makes the button visible, even while hiding is on.
    button->setVisible(true);
    button->setEnabled(true);
}

void TWizard::DisableButton(QAbstractButton* button)
{
    if (!button)
        return;
    button->setEnabled(false);
    if (m_hideButtons)
        button->setVisible(false);
}

void TWizard::AdjustButtonCaptions()
{
    if (m_buttonNext)
        m_buttonNext->setText(QString::fromLatin1(GetFinishing() ? sWizardButtonFinishCaption : sWizardButtonNextCaption));
}

void TWizard::UpdateHeaders()
{
    const int page = GetPageIndex();
    // Captions match pages by position. A page past the end of either list, or no page at all
    // (index -1), gets empty text rather than an error, and the handler below receives the same
    // texts even when no labels are set.
    const QString header = page >= 0 && page < m_headerCaption.size() ? m_headerCaption[page] : QString();
    const QString info = page >= 0 && page < m_infoCaption.size() ? m_infoCaption[page] : QString();
    if (m_staticTextHeader)
        m_staticTextHeader->setText(header);
    if (m_staticTextInfo)
        m_staticTextInfo->setText(info);
    if (OnUpdateHeaders)
        OnUpdateHeaders(this, header, info, page);
}

bool TWizard::IsSkipPage(int index) const
{
    const QWidget* page = index >= 0 ? widget(index) : nullptr;
    return page && page->property(SkipProperty).toBool();
}

void TWizard::SetSkipPage(int index, bool skip)
{
    // Only inner pages can be marked. With fewer than three pages nothing is marked, and index 0
    // and count() - 1 are refused; the mark is stored as a dynamic property on the page widget
    // itself.
    if (count() <= 2 || index <= 0 || index >= count() - 1)
        return;
    if (QWidget* page = widget(index))
        page->setProperty(SkipProperty, skip);
}

int TWizard::GetNextPage() const
{
    // Steps forward past skipped inner pages but never beyond the last page. Example: 5 pages on
    // index 0 with 1 and 2 skipped gives 3; with 1, 2 and 3 skipped, the loop stops at 4. qMin
    // keeps the result within range.
    int page = GetPageIndex() + 1;
    if (count() > 2)
        while (page < count() - 1 && IsSkipPage(page))
            ++page;
    return qMin(page, count() - 1);
}

int TWizard::GetPrevPage() const
{
    // Mirrors GetNextPage but steps backwards and stops at page 0. Example: on page 3 with pages 1
    // and 2 skipped, the result is 0.
    int page = GetPageIndex() - 1;
    if (count() > 2)
        while (page > 0 && IsSkipPage(page))
            --page;
    return qMax(page, 0);
}

void TWizard::ButtonNextClick(QObject* Sender)
{
    // On the last page, Next finishes instead of moving; the page stays, and only the finish
    // handler decides what happens next.
    if (GetFinishing()) {
        if (OnButtonFinishClick)
            OnButtonFinishClick(this);
        return;
    }
    if (OnButtonNextClick) {
        bool allowMove = true;
        // The handler sees the page being left and may clear allowMove to stay on it, which is
        // where the window's checks run.
        OnButtonNextClick(Sender, GetPageIndex(), allowMove);
        if (!allowMove)
            return;
    }
    const int before = GetPageIndex();
    SetPageIndex(GetNextPage());
    // When SetPageIndex refused the index, Back, the caption and the entering event are all left
    // untouched.
    if (GetPageIndex() == before)
        return;
    // A forward move always leaves a page behind, so Back is enabled.
    EnableButton(m_buttonBack);
    AdjustButtonCaptions();
    if (OnEnteringPage)
        OnEnteringPage(Sender, GetPageIndex(), TWizardDirection::wdForward);
}

void TWizard::ButtonBackClick(QObject* Sender)
{
    if (OnButtonBackClick) {
        bool allowMove = true;
        OnButtonBackClick(Sender, GetPageIndex(), allowMove);
        if (!allowMove)
            return;
    }
    // The handler is asked before this test, so it is consulted even on page 0, where Back then
    // simply disables itself.
    if (GetPageIndex() == 0 || count() == 1) {
        DisableButton(m_buttonBack);
        return;
    }
    const int before = GetPageIndex();
    SetPageIndex(GetPrevPage());
    if (GetPageIndex() == before)
        return;
    // A backward move always leaves a page ahead, so Next is enabled again and its caption turns
    // from Finish back to Next.
    EnableButton(m_buttonNext);
    AdjustButtonCaptions();
    // Reaching the first page disables Back once more.
    if (GetPageIndex() == 0 && count() > 1)
        DisableButton(m_buttonBack);
    if (OnEnteringPage)
        OnEnteringPage(Sender, GetPageIndex(), TWizardDirection::wdBackward);
}
