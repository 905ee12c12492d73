// The chosen printer with its page set-up, which last from one job to the next, and the running of a job.
#pragma once

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/handles.hpp"

namespace korvo {

class Buffer;

class Printing {
public:
    /// The first call asks the system for the default printer's page set-up.
    static Printing& instance();

    /// Shows the page set-up dialog, or with `silent` takes the default printer's settings. False when cancelled.
    bool setupPages(bool silent);
    /// Prints on the printer that the user picks, or without the dialog on the default printer. Answers false when the
    /// job fails or is aborted, or another is running; cancelling the dialog is no failure.
    bool print(Buffer& buffer, bool showDialog);
    /// Stops the running job, if there is one.
    void abort() noexcept { abortRequested_ = printing_; }

private:
    struct Printer {
        rudik::win32::GlobalMemory mode, names;
    };

    Printing() { setupPages(true); }

    bool choosePrinter(rudik::win32::gdi::DC& dc);
    bool openDefaultPrinter(rudik::win32::gdi::DC& dc);
    RECT fitMargins(const rudik::win32::gdi::DC& dc);
    bool runJob(Buffer& buffer, rudik::win32::gdi::DC& dc);
    static BOOL CALLBACK abortProcedure(HDC, int error) noexcept;

    Printer printer_;
    /// Both are in hundredths of a millimetre.
    POINT paperSize_{};
    RECT margins_{};
    bool printing_ = false;
    bool abortRequested_ = false;
    HWND prompt_ = nullptr;
};

} // namespace korvo
