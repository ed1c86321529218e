/*
 * Routes lease agreement printing through a replaceable function held in a function-local static.
 * print calls that function when it is set and otherwise uses the report host, which is skipped
 * when null.
 */
#include "register/LeaseAgreementPrint.h"

#include "reporting/ReportForm.h"

namespace {

LeaseAgreementPrint::Printer& installed()
{
    static LeaseAgreementPrint::Printer printer;
    return printer;
}

} // namespace

void LeaseAgreementPrint::print(QObject* sender, qint64 leaseID)
{
    if (installed())
        installed()(sender, leaseID);
    else if (Report)
        Report->LeaseAgreementReport(sender, int(leaseID));
}

LeaseAgreementPrint::Printer LeaseAgreementPrint::setPrinter(Printer printer)
{
    // The old printer is moved out before the new one is stored, so the caller gets it back
    // intact.
    Printer previous = std::move(installed());
    installed() = std::move(printer);
    return previous;
}
