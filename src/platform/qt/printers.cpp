// The printer on Qt's print support: system printers through QPrinter, PDF
// files through QPdfWriter into memory and then one atomic write.
#include "platform/ui/printers.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/images.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

LW_EXCEPTION_CLASS(EPrinter, Exception);

struct TPrinter::TImpl
{
    // Output of the running job: one of the two.
    std::unique_ptr<QPrinter> Native;
    std::unique_ptr<QBuffer> PdfBytes;
    std::unique_ptr<QPdfWriter> Pdf;
    QString PdfTarget;
    QPainter Painter;
    // Outside a job: a one-pixel image in the printer's resolution.
    QImage MeasureImage;
    QPainter MeasurePainter;
    int MeasureDpi = 0;
    TCanvas Canvas{static_cast<QPainter *>(nullptr)};
};

namespace {

QPageLayout::Orientation QtOrientation(TPrinterOrientation o)
{
    return o == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A4 with 10 mm margins: the page of PDF output.
QPageLayout PdfLayout(TPrinterOrientation o)
{
    return QPageLayout(QPageSize(QPageSize::A4), QtOrientation(o), QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QString SafeFileName(const QString &title)
{
    QString s = title.trimmed();
    for (QChar &c : s) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32)
            c = u'_';
    }
    return s.isEmpty() || s == QStringLiteral(".") || s == QStringLiteral("..") ? QStringLiteral("Loomwright") : s;
}

} // namespace

TPrinter::TPrinter() : m(std::make_unique<TImpl>()) {}

TPrinter::~TPrinter()
{
    if (Printing())
        Abort();
    if (m->MeasurePainter.isActive())
        m->MeasurePainter.end();
}

void TPrinter::SetOrientation(TPrinterOrientation Value) { m_orientation = Value; }

bool TPrinter::Printing() const { return m->Painter.isActive(); }

QStringList TPrinter::Printers() { return QPrinterInfo::availablePrinterNames(); }

namespace {

// The system printer a job goes to, or an empty name for PDF output.
QString SystemPrinter(const QString &outputFile, const QString &name)
{
    if (!outputFile.isEmpty())
        return QString();
    if (!name.isEmpty())
        return name;
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    return def.isNull() ? QString() : def.printerName();
}

} // namespace

TCanvas *TPrinter::Canvas()
{
    if (Printing())
        return &m->Canvas;
    int dpi = Resolution;
    const QString sys = SystemPrinter(OutputFileName, PrinterName);
    if (!sys.isEmpty()) {
        QPrinter probe(QPrinter::HighResolution);
        probe.setPrinterName(sys);
        dpi = probe.resolution();
    }
    dpi = std::max(dpi, 1);
    if (m->MeasureDpi != dpi || !m->MeasurePainter.isActive()) {
        if (m->MeasurePainter.isActive())
            m->MeasurePainter.end();
        m->MeasureImage = QImage(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(dpi / 0.0254));
        m->MeasureImage.setDotsPerMeterX(dpm);
        m->MeasureImage.setDotsPerMeterY(dpm);
        m->MeasurePainter.begin(&m->MeasureImage);
        m->MeasureDpi = dpi;
    }
    m->Canvas.SetPainter(&m->MeasurePainter);
    return &m->Canvas;
}

namespace {

// The printable area in dots of a job not yet begun.
QSize PageDots(const QString &Sys, TPrinterOrientation O, int Resolution)
{
    if (!Sys.isEmpty()) {
        QPrinter probe(QPrinter::HighResolution);
        probe.setPrinterName(Sys);
        probe.setPageOrientation(QtOrientation(O));
        return QSize(probe.width(), probe.height());
    }
    return PdfLayout(O).paintRectPixels(Resolution).size();
}

} // namespace

int TPrinter::PageWidth()
{
    if (Printing())
        return m->Painter.device()->width();
    return PageDots(SystemPrinter(OutputFileName, PrinterName), m_orientation, Resolution).width();
}

int TPrinter::PageHeight()
{
    if (Printing())
        return m->Painter.device()->height();
    return PageDots(SystemPrinter(OutputFileName, PrinterName), m_orientation, Resolution).height();
}

// The file a job goes to when no printer is installed: named after the job
// in the home folder, with " (2)", " (3)" ... before the extension when that
// name is taken, so an earlier printout is never replaced without a word.
static QString UnusedHomePdf(const QString &Title)
{
    const QDir home(QDir::homePath());
    const QString stem = SafeFileName(Title);
    QString path = home.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = home.filePath(QStringLiteral("%1 (%2).pdf").arg(stem).arg(n));
    return path;
}

void TPrinter::BeginDoc()
{
    if (Printing())
        throw EPrinter(QStringLiteral("Printing in progress"));
    m_aborted = false;
    m_pageNumber = 0;
    if (m->MeasurePainter.isActive())
        m->MeasurePainter.end();
    const QString sys = SystemPrinter(OutputFileName, PrinterName);
    bool ok = false;
    if (!sys.isEmpty()) {
        m->Native = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m->Native->setPrinterName(sys);
        m->Native->setDocName(Title);
        m->Native->setPageOrientation(QtOrientation(m_orientation));
        ok = m->Painter.begin(m->Native.get());
    } else {
        m->PdfTarget = OutputFileName.isEmpty() ? UnusedHomePdf(Title) : OutputFileName;
        m->PdfBytes = std::make_unique<QBuffer>();
        m->PdfBytes->open(QIODevice::WriteOnly);
        m->Pdf = std::make_unique<QPdfWriter>(m->PdfBytes.get());
        m->Pdf->setTitle(Title);
        m->Pdf->setCreator(QStringLiteral("Loomwright"));
        m->Pdf->setResolution(std::max(Resolution, 1));
        m->Pdf->setPageLayout(PdfLayout(m_orientation));
        ok = m->Painter.begin(m->Pdf.get());
    }
    if (!ok) {
        m->Native.reset();
        m->Pdf.reset();
        m->PdfBytes.reset();
        throw EPrinter(sys.isEmpty() ? QStringLiteral("Cannot create file ") + m->PdfTarget
                                     : QStringLiteral("Printer selected is not valid: ") + sys);
    }
    m->Canvas.SetPainter(&m->Painter);
    m_pageNumber = 1;
}

void TPrinter::NewPage()
{
    if (!Printing())
        throw EPrinter(QStringLiteral("Printer is not currently printing"));
    if (m->Native)
        m->Native->newPage();
    else
        m->Pdf->newPage();
    ++m_pageNumber;
}

void TPrinter::EndDoc()
{
    if (!Printing())
        throw EPrinter(QStringLiteral("Printer is not currently printing"));
    m->Painter.end();
    m->Canvas.SetPainter(nullptr);
    if (m->Native) {
        m_lastOutput = m->Native->printerName();
        m_lastOutputFile = false;
        m->Native.reset();
        return;
    }
    m->Pdf.reset();
    const QByteArray bytes = m->PdfBytes->data();
    m->PdfBytes.reset();
    m_lastOutput = m->PdfTarget;
    m_lastOutputFile = true;
    AtomicWriteFile(m->PdfTarget, bytes);
}

void TPrinter::Abort()
{
    if (!Printing())
        return;
    if (m->Native)
        m->Native->abort();
    m->Painter.end();
    m->Canvas.SetPainter(nullptr);
    m->Native.reset();
    m->Pdf.reset();
    m->PdfBytes.reset();
    m_aborted = true;
}

struct TPrinterPageImage::TImpl
{
    QPainter Painter;
    TCanvas Canvas{static_cast<QPainter *>(nullptr)};
};

TPrinterPageImage::TPrinterPageImage(TPrinter *APrinter, TBitmap *Bitmap) : m(std::make_unique<TImpl>())
{
    QImage *Image = &Bitmap->Image();
    TCanvas *measure = APrinter->Canvas();
    const int dpiX = std::max(measure->LogPixelsX(), 1), dpiY = std::max(measure->LogPixelsY(), 1);
    const int w = std::max(APrinter->PageWidth(), 1), h = std::max(APrinter->PageHeight(), 1);
    m_page = TRect(0, 0, w, h);
    // The image's resolution is what the canvas measures with; the painter
    // shrinks the printer's dots into the image's pixels.
    Image->setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    Image->setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    if (Image->isNull() || !m->Painter.begin(Image))
        return;
    const double scale = std::min(double(Image->width()) / w, double(Image->height()) / h);
    m->Painter.scale(scale, scale);
    m->Canvas.SetPainter(&m->Painter);
    // Without a clip the canvas's device would be the image; the page is the printer's.
    const QRegion page(0, 0, w, h);
    m->Canvas.SelectClipRgn(&page);
}

TPrinterPageImage::~TPrinterPageImage()
{
    m->Canvas.SetPainter(nullptr);
    if (m->Painter.isActive())
        m->Painter.end();
}

TCanvas *TPrinterPageImage::Canvas() { return &m->Canvas; }

TPrinter *Printer()
{
    static TPrinter printer;
    return &printer;
}
