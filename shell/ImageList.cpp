#include "shell/ImageList.h"

#include "shell/ProgramIcons.h"

ImageList::ImageList(int size, QMap<int, QString> iconNames) : m_size(size), m_iconNames(std::move(iconNames)) {}

ImageList ImageList::large()
{
    return ImageList(32, {
        {4, QStringLiteral("x-office-address-book")},   // leases
        {5, QStringLiteral("system-users")},            // owners
        {6, QStringLiteral("internet-mail")},           // postcodes
        {7, QStringLiteral("go-home")},                 // properties
        {8, QStringLiteral("document-print-preview")},  // reports
        {9, QStringLiteral("x-office-spreadsheet")},    // transactions
        {10, QStringLiteral("preferences-system")},     // options
        {13, QStringLiteral("mail-send-receive")},      // owner statements
        {14, QStringLiteral("drive-harddisk")},         // backup
        {15, QStringLiteral("x-office-calendar")},      // end of month
        {17, QStringLiteral("coins")},                  // non-rental income
        {18, QStringLiteral("balance-off")},            // out of balance; no deposit or task type chosen yet
        {19, QStringLiteral("balance-even")},           // in balance
        {20, QStringLiteral("mail-send-receive")},      // global posting
        {22, QStringLiteral("accessories-calculator")}, // bank reconciliation
        {23, QStringLiteral("bank")},                   // banks
        {27, QStringLiteral("edit-undo")},              // restore
    });
}

ImageList ImageList::small()
{
    return ImageList(16, {
        {0, QStringLiteral("accessories-text-editor")}, // edit
        {1, QStringLiteral("list-add")},                // add
        {2, QStringLiteral("edit-delete")},             // delete
        {3, QStringLiteral("document-save")},           // save, OK, a month-end step done
        {4, QStringLiteral("process-stop")},            // cancel, close
        {6, QStringLiteral("coins")},                   // rent paid
        {9, QStringLiteral("document-print-preview")},  // preview
        {10, QStringLiteral("go-next")},                // continue
        {16, QStringLiteral("network-transmit")},       // electronic bank payment file
        {17, QStringLiteral("media-playback-stop")},    // a month-end step not done yet
        {20, QStringLiteral("help-browser")},           // non-rental pages' help hint: bond,
        {21, QStringLiteral("help-browser")},           // deposit,
        {22, QStringLiteral("help-browser")},           // other income,
        {23, QStringLiteral("help-browser")},           // journal
        {24, QStringLiteral("dialog-information")},     // choose a non-rental function
        {25, QStringLiteral("document-print")},         // print
        {26, QStringLiteral("accessories-calculator")}, // bank reconciliation
        {27, QStringLiteral("x-office-spreadsheet")},   // export to a spreadsheet
        {29, QStringLiteral("go-jump")},                // post owner payments
        {30, QStringLiteral("x-office-document")},      // reconciliation statement
        {31, QStringLiteral("mail-send-receive")},      // print and e-mail
        {32, QStringLiteral("edit-clear")},             // reset
        {41, QStringLiteral("image-x-generic")},        // load a logo
    });
}

ImageList ImageList::tasks()
{
    return ImageList(16, {
        {0, QStringLiteral("accessories-text-editor")},
        {1, QStringLiteral("go-home")},
        {2, QStringLiteral("system-users")},
    });
}

ImageList ImageList::rentStatus()
{
    return ImageList(16, {
        {0, QStringLiteral("x-office-calendar")},
        {1, QStringLiteral("coins")},
    });
}

ImageList ImageList::alerts()
{
    return ImageList(16, {
        {0, QStringLiteral("x-office-calendar")},
        {2, QStringLiteral("go-home")},
        {3, QStringLiteral("system-users")},
        {4, QStringLiteral("accessories-text-editor")},
    });
}

QIcon ImageList::icon(int index) const
{
    const auto it = m_iconNames.constFind(index);
    return it == m_iconNames.constEnd() ? QIcon() : ProgramIcons::icon(*it);
}

QString ImageList::picturePath(int index) const
{
    const auto it = m_iconNames.constFind(index);
    return it == m_iconNames.constEnd() ? QString() : ProgramIcons::path(*it, m_size);
}

QPixmap ImageList::pixmap(int index) const
{
    return icon(index).pixmap(m_size, m_size);
}
