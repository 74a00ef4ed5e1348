#pragma once

// The printer of the class library: one print job at a time, drawn through a
// canvas in the printer's own resolution, sent to a system printer (CUPS) or
// written as a PDF file.

#include "platform/ui/canvas.h"

#include <QString>
#include <QStringList>
#include <memory>

enum TPrinterOrientation : unsigned char { poPortrait, poLandscape };

class TPrinter
{
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // The job's title, as the print queue shows it.
    QString Title;
    // Where the pages go: a PDF file when OutputFileName is set; else the
    // system printer PrinterName (empty: the system's default printer); with
    // no system printer at all, a PDF file named after the job in the home
    // folder (with " (2)", " (3)" ... when that name is taken: an earlier
    // printout is kept). A PDF is written under a temporary name beside the target and
    // renamed over it when the job ends, so an aborted job leaves no file.
    QString OutputFileName;
    QString PrinterName;
    // Dots per inch of the pages (PDF output; a system printer may keep its own).
    int Resolution = 1200;

    TPrinterOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TPrinterOrientation Value);

    // Starts a job: raises EPrinter when the output cannot be opened or a job
    // is running.
    void BeginDoc();
    // Ends the job and hands it over; raises EPrinter when the PDF cannot be
    // put in place (the old file stays whole).
    void EndDoc();
    // Drops the job: nothing is printed, no file is left.
    void Abort();
    void NewPage();
    bool Printing() const;
    bool Aborted() const { return m_aborted; }
    // 1-based page of the running job.
    int PageNumber() const { return m_pageNumber; }

    // The page's canvas. Outside a job it measures (the printer's resolution,
    // no output), so a layout can be counted before a job begins.
    TCanvas *Canvas();
    // The printable area in dots.
    int PageWidth();
    int PageHeight();
    // Where the last finished job went: the PDF file's path or the printer's name.
    QString LastOutput() const { return m_lastOutput; }
    // Whether that was a PDF file.
    bool LastOutputIsFile() const { return m_lastOutputFile; }

    // The system's printers (CUPS queues).
    static QStringList Printers();

private:
    struct TImpl;
    std::unique_ptr<TImpl> m;
    TPrinterOrientation m_orientation = poPortrait;
    bool m_aborted = false;
    int m_pageNumber = 0;
    QString m_lastOutput;
    bool m_lastOutputFile = false;
};

// A page of a printer drawn into an image, for a preview: the canvas has the
// printer's resolution and page (PageWidth x PageHeight dots, the clip box),
// so text measures and a layout falls as on the printer, and what is drawn
// is scaled into the image, keeping the page's proportions, from its top
// left corner. The image keeps its size and pixels; it must outlive this.
class TBitmap;
class TPrinterPageImage
{
public:
    TPrinterPageImage(TPrinter *APrinter, TBitmap *Image);
    ~TPrinterPageImage();
    TPrinterPageImage(const TPrinterPageImage &) = delete;
    TPrinterPageImage &operator=(const TPrinterPageImage &) = delete;

    TCanvas *Canvas();
    // The page in the canvas's device pixels (the printer's dots).
    TRect Page() const { return m_page; }

private:
    struct TImpl;
    std::unique_ptr<TImpl> m;
    TRect m_page;
};

// The application's printer.
TPrinter *Printer();
