#include "korvo/printing.hpp"

#include "korvo/buffer.hpp"
#include "korvo/korvo.hpp"
#include "korvo/page_printer.hpp"
#include "korvo/retirement.hpp"
#include "korvo/ui/printing_prompt.hpp"
#include "tessaline/common/raised_flag.hpp"
#include "tessaline/common/scope_exit.hpp"
#include "tessaline/viewers/text_viewer.hpp"

// The second declares the print dialog only after the first.
#include <ole2.h>

#include <commdlg.h>

#include <algorithm>

namespace korvo {
namespace {

using rudik::win32::GlobalMemory;
using rudik::win32::gdi::DC;
using tessaline::ScopeExit;
using tessaline::String;

/// In hundredths of a millimetre.
constexpr int INCH = 2540;

/// Runs a common dialog. It is given the printer's handles for the while, because it frees those that it replaces.
template <typename Request, typename Printer, typename Function>
auto runCommonDialog(Function function, Request& request, Printer& printer) {
    request.lStructSize = sizeof(request);
    request.hwndOwner = Korvo::instance().getMainWindow().get();
    request.hDevMode = printer.mode.release();
    request.hDevNames = printer.names.release();
    const auto result = function(&request);
    printer.mode.reset(request.hDevMode);
    printer.names.reset(request.hDevNames);
    return result;
}

PRINTDLGEXW makePrintRequest(DWORD flags) {
    PRINTDLGEXW request{};
    // Without PD_NOPAGENUMS the system wants room for page ranges, even when it shows no dialog.
    request.Flags = PD_RETURNDC | PD_NOPAGENUMS | flags;
    request.nCopies = 1;
    request.nStartPage = START_PAGE_GENERAL;
    return request;
}

template <typename T>
auto lock(const GlobalMemory& memory) {
    const auto unlock = [handle = memory.peek()](const T*) { GlobalUnlock(handle); };
    return std::unique_ptr<const T, decltype(unlock)>(memory ? static_cast<T*>(GlobalLock(memory.peek())) : nullptr,
                                                      unlock);
}

String printerName(const GlobalMemory& deviceNames) {
    const auto names = lock<DEVNAMES>(deviceNames);
    return names ? reinterpret_cast<const wchar_t*>(names.get()) + names->wDeviceOffset : L"";
}

/// The paper along one of its axes.
struct Axis {
    Axis(const DC& dc, int resolution, int physicalSize, int physicalOffset, int printableSize)
        : dotsPerInch(dc.getDeviceCaps(resolution)),
          length(fromPixels(dc.getDeviceCaps(physicalSize))),
          printableStart(fromPixels(dc.getDeviceCaps(physicalOffset))),
          printableEnd(printableStart + fromPixels(dc.getDeviceCaps(printableSize))) {}

    LONG fromPixels(int pixels) const { return MulDiv(pixels, INCH, dotsPerInch); }
    LONG toPixels(LONG distance) const { return MulDiv(distance, dotsPerInch, INCH); }

    int dotsPerInch;
    LONG length, printableStart, printableEnd;
};

} // namespace

Printing& Printing::instance() {
    static Printing printing;
    return printing;
}

bool Printing::setupPages(bool silent) {
    PAGESETUPDLGW request{};
    request.Flags =
        PSD_SHOWHELP | PSD_INHUNDREDTHSOFMILLIMETERS | (silent ? PSD_RETURNDEFAULT | PSD_NOWARNING : PSD_MARGINS);
    request.ptPaperSize = paperSize_;
    request.rtMargin = margins_;
    if (!runCommonDialog(PageSetupDlgW, request, printer_))
        return false;
    paperSize_ = request.ptPaperSize;
    margins_ = request.rtMargin;
    return true;
}

bool Printing::print(Buffer& buffer, bool showDialog) {
    if (printing_)
        return false;
    const tessaline::RaisedFlag printing(printing_);
    const RetirementHold hold;
    abortRequested_ = false;
    DC dc;
    if (!(showDialog ? choosePrinter(dc) : openDefaultPrinter(dc)))
        return false;
    return !dc || runJob(buffer, dc);
}

// Leaves `dc` empty when the user does not want to print.
bool Printing::choosePrinter(DC& dc) {
    PRINTDLGEXW request =
        makePrintRequest(PD_NOSELECTION | PD_NOCURRENTPAGE | PD_COLLATE | PD_USEDEVMODECOPIESANDCOLLATE);
    if (FAILED(runCommonDialog(PrintDlgExW, request, printer_)))
        return false;
    DC chosen(request.hDC);
    if (request.dwResultAction != PD_RESULT_PRINT)
        return true;
    dc = std::move(chosen);
    return static_cast<bool>(dc);
}

// The system names the default printer only when it is given no other, and reports no "print" result for it.
bool Printing::openDefaultPrinter(DC& dc) {
    Printer standard;
    PRINTDLGEXW request = makePrintRequest(PD_RETURNDEFAULT);
    if (FAILED(runCommonDialog(PrintDlgExW, request, standard)) || request.hDC == nullptr)
        return false;
    dc.reset(request.hDC);
    // The paper and the orientation that the user has set up for this printer still hold.
    if (printer_.mode && printerName(printer_.names) == printerName(standard.names))
        ResetDCW(dc.get(), lock<DEVMODEW>(printer_.mode).get());
    else
        printer_ = std::move(standard);
    return true;
}

// Widens the margins to what the printer cannot reach, and answers the space between them, in its pixels.
RECT Printing::fitMargins(const DC& dc) {
    const Axis x(dc, LOGPIXELSX, PHYSICALWIDTH, PHYSICALOFFSETX, HORZRES);
    const Axis y(dc, LOGPIXELSY, PHYSICALHEIGHT, PHYSICALOFFSETY, VERTRES);
    paperSize_ = {x.length, y.length};
    margins_ = {std::max(margins_.left, x.printableStart), std::max(margins_.top, y.printableStart),
                std::max(margins_.right, x.length - x.printableEnd),
                std::max(margins_.bottom, y.length - y.printableEnd)};
    return {x.toPixels(margins_.left), y.toPixels(margins_.top), x.toPixels(x.length - margins_.right),
            y.toPixels(y.length - margins_.bottom)};
}

bool Printing::runJob(Buffer& buffer, DC& dc) {
    const String name = buffer.textFile().isBoundToFile() ? buffer.textFile().fileName() : buffer.name();
    const auto& model = static_cast<const tessaline::viewers::TextViewer&>(*buffer.presentation().textViewers().at(0));
    PagePrinter pages(dc, model, fitMargins(dc), name);

    SetAbortProc(dc.get(), abortProcedure);
    const DOCINFOW job{sizeof(job), name.c_str(), nullptr, nullptr, 0};
    if (StartDocW(dc.get(), &job) <= 0)
        return false;
    bool complete = false;
    const ScopeExit abortUnlessComplete([&] {
        if (!complete)
            AbortDoc(dc.peek());
    });

    const rudik::win32::ui::Window& mainWindow = Korvo::instance().getMainWindow();
    ui::PrintingPrompt prompt(name, [this] { abort(); });
    prompt.doModeless(mainWindow);
    prompt_ = prompt.peek();
    const bool wasDisabled = EnableWindow(mainWindow.peek(), false);
    // The main window is enabled before the prompt goes, or another program would be activated in its place.
    const ScopeExit enableMainWindow([&] {
        EnableWindow(mainWindow.peek(), !wasDisabled);
        prompt_ = nullptr;
    });

    const auto beforePage = [&](unsigned long page) {
        prompt.setPageNumber(page);
        return abortProcedure(dc.get(), 0) != FALSE;
    };
    complete = pages.printPages(beforePage) && abortProcedure(dc.get(), 0) && EndDoc(dc.get()) > 0;
    return complete;
}

BOOL CALLBACK Printing::abortProcedure(HDC, int error) noexcept {
    Printing& self = instance();
    if (error != 0 && error != SP_OUTOFDISK)
        self.abort();
    for (MSG message; !self.abortRequested_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            self.abort();
        } else if (self.prompt_ == nullptr || !IsDialogMessageW(self.prompt_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return !self.abortRequested_;
}

} // namespace korvo
