// The PDF printer: cairo draws each page into memory, and the document is
// written to its file in one piece, replacing the older one whole.
#include "platform/pdf_printer.h"

#include <algorithm>
#include <chrono>

#include "platform/files.h"
#include "platform/whole_file.h"

#ifdef DORVA_HAVE_CAIRO
#include <cairo-pdf.h>
#include <cairo.h>
#endif

namespace dorva {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerStep = kPointsPerInch / kStepsPerInch;
constexpr double kLinePoints = kPointsPerInch / kLinesPerInch;
// The printable area begins this far in from the paper's left edge, and
// this far from its top and bottom edges.
constexpr double kLeftPoints = kPointsPerInch / 4;
constexpr double kTopPoints = kPointsPerInch / 4;
constexpr double kBottomPoints = kPointsPerInch / 4;

// Whether `path` can be written, without leaving a file there that was not
// there before: the file is written whole beside it and renamed into place,
// so its folder must take a new file.
std::string CheckWritable(const std::string& path) {
  WriteResult result;
  if (WholeFileWriter::Begin(path, &result)) return "";
  return "cannot write the PDF file " + path + ": " + result.reason;
}

#ifdef DORVA_HAVE_CAIRO

constexpr double kFontPoints = 11.0;
// From the top of a line to the baseline of its text, and from the
// baseline down to the underline.
constexpr double kBaselinePoints = 9.0;
constexpr double kUnderlinePoints = 1.8;
constexpr double kUnderlineThickness = 0.6;
constexpr const char* kFontFamily = "DejaVu Sans Mono";

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws one run, each character at its own place on the pitch's grid
// whatever the font's own advance, so that columns line up as on paper.
void DrawRun(cairo_t* cr, const PrintedRun& run, double font_advance, const LinePlaces& lines) {
  double cell = CharacterSteps(run.pitch, run.double_wide) * kPointsPerStep;
  double x = kLeftPoints + run.x * kPointsPerStep;
  double baseline = lines.top + run.line * lines.pitch + kBaselinePoints;
  cairo_matrix_t matrix;
  // `font_advance` is the font's own advance at size 1.
  cairo_matrix_init_scale(&matrix, cell / font_advance, kFontPoints);
  cairo_set_font_matrix(cr, &matrix);

  cairo_glyph_t* glyphs = nullptr;
  int glyph_count = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int cluster_count = 0;
  cairo_text_cluster_flags_t flags{};
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_text_to_glyphs(font, x, baseline, run.text.data(),
                                       static_cast<int>(run.text.size()), &glyphs, &glyph_count,
                                       &clusters, &cluster_count, &flags) == CAIRO_STATUS_SUCCESS) {
    // Each character of the text is a cluster of its own: the cluster's
    // number is the character's place on the grid.
    int glyph = 0;
    for (int i = 0; i < cluster_count; ++i) {
      for (int g = 0; g < clusters[i].num_glyphs; ++g, ++glyph) {
        glyphs[glyph].x = x + i * cell;
        glyphs[glyph].y = baseline;
      }
    }
    cairo_show_text_glyphs(cr, run.text.data(), static_cast<int>(run.text.size()), glyphs,
                           glyph_count, clusters, cluster_count, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }
  if (run.underline) {
    int characters = 0;
    for (char c : run.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    cairo_rectangle(cr, x, baseline + kUnderlinePoints, characters * cell, kUnderlineThickness);
    cairo_fill(cr);
  }
}

std::string RenderPdf(const std::vector<PrintedPage>& pages, std::string* pdf) {
  Paper first = PaperFor(pages.front());
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendToString, pdf, first.width, first.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "DORVA CONTEST LOG");
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "0", &extents);
  double font_advance = extents.x_advance > 0 ? extents.x_advance : 0.6;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PrintedPage& page : pages) {
    Paper paper = PaperFor(page);
    cairo_pdf_surface_set_size(surface, paper.width, paper.height);
    LinePlaces lines = LinePlacesFor(page, paper);
    for (const PrintedRun& run : page.runs) DrawRun(cr, run, font_advance, lines);
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    return std::string("cannot draw the PDF: ") + cairo_status_to_string(status);
  }
  return "";
}

#endif

}  // namespace

bool PdfPrintingAvailable() {
#ifdef DORVA_HAVE_CAIRO
  return true;
#else
  return false;
#endif
}

Paper PaperFor(const PrintedPage& page) {
  double height = 11 * kPointsPerInch;
  double text = page.right * kPointsPerStep;
  if (text <= 8 * kPointsPerInch) return {8.5 * kPointsPerInch, height};
  if (text <= 13.6 * kPointsPerInch) return {14.875 * kPointsPerInch, height};
  return {text + 2 * kLeftPoints, height};
}

LinePlaces LinePlacesFor(const PrintedPage& page, const Paper& paper) {
  int lines = 0;
  for (const PrintedRun& run : page.runs) lines = std::max(lines, run.line + 1);
  double room = paper.height - kTopPoints - kBottomPoints;
  double pitch = lines * kLinePoints <= room ? kLinePoints : room / lines;
  return {kTopPoints, pitch};
}

std::string WritePdf(const std::vector<PrintedPage>& pages, const std::string& path) {
#ifdef DORVA_HAVE_CAIRO
  if (pages.empty()) return "";
  std::string pdf;
  std::string fault = RenderPdf(pages, &pdf);
  if (!fault.empty()) return fault;
  // A file that cannot be replaced whole is not written at all: the older
  // one stays a valid PDF.
  WriteResult written = WriteFileWhole(path, pdf);
  if (!written.ok()) return "cannot write the PDF file " + path + ": " + written.reason;
  return "";
#else
  (void)pages;
  (void)path;
  return "PDF printing is not available in this build (it was made without cairo)";
#endif
}

PdfPrinterSink::PdfPrinterSink(std::string path) : path_(std::move(path)) {
  if (!PdfPrintingAvailable()) {
    throw FatalError("--printer pdf:" + path_ +
                     ": PDF printing is not available in this build (it was made without cairo)");
  }
  std::string fault = CheckWritable(path_);
  if (!fault.empty()) throw FatalError(fault);
}

PdfPrinterSink::~PdfPrinterSink() { Finish(); }

bool PdfPrinterSink::Write(std::string_view bytes) {
  if (bytes.empty()) return true;
  std::string fault;
  {
    std::lock_guard lock(mutex_);
    stream_.Feed(bytes);
    written_ = false;
    fault.swap(thread_fault_);
    if (stream_.finished_pages() > pages_in_file_) {
      if (!writer_.joinable()) writer_ = std::thread([this] { KeepWriting(); });
      wake_.notify_one();
    }
  }
  return fault.empty() || Refuse(fault);
}

void PdfPrinterSink::KeepWriting() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || stream_.finished_pages() > pages_in_file_; });
    if (stopping_) return;
    // Only finished pages: the page being printed may still change.
    const size_t finished = stream_.finished_pages();
    std::vector<PrintedPage> pages = stream_.Pages();
    pages.resize(finished);
    lock.unlock();
    const auto started = std::chrono::steady_clock::now();
    std::string fault = WritePdf(pages, path_);
    lock.lock();
    pages_in_file_ = finished;
    if (!fault.empty()) thread_fault_ = std::move(fault);
    wake_.wait_until(lock, started + std::chrono::seconds(1), [&] { return stopping_; });
  }
}

void PdfPrinterSink::StopWriting() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (writer_.joinable()) writer_.join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
}

bool PdfPrinterSink::Finish() {
  // The thread's writing, if one is under way, ends before the last one.
  StopWriting();
  std::lock_guard lock(mutex_);
  if (written_) return true;
  written_ = true;
  thread_fault_.clear();
  pages_in_file_ = stream_.finished_pages();
  std::string fault = WritePdf(stream_.Pages(), path_);
  return fault.empty() || Refuse(fault);
}

}  // namespace dorva
