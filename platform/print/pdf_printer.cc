// The PDF printer: cairo draws each page into a new file as the page is
// finished, the new file replaces the older one whole at the end, and the
// journal beside it holds the finished pages' bytes until then.
#include "platform/print/pdf_printer.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/whole_file.h"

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

// The pages drawn behind the printout, at most: those are all it holds.
constexpr size_t kQueuedPages = 64;
// The most bytes of an unfinished page held before they go to the journal.
constexpr size_t kJournalBytes = 1 << 16;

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

// The glyph of each character met so far in a document: the font's glyph of
// a character is the same at every size, so each character is looked up in
// the font once. A character the font gives other than one glyph is not
// kept, and a run holding one is looked up whole.
class GlyphsOfCharacters {
 public:
  // The glyphs and clusters of `run` placed from x, one cluster a
  // character; false when a character is not one glyph.
  bool Place(cairo_scaled_font_t* font, std::string_view text, double x, double baseline, double cell) {
    glyphs_.clear();
    clusters_.clear();
    for (size_t at = 0; at < text.size();) {
      size_t length = 1;
      while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
      const std::string_view character = text.substr(at, length);
      std::optional<unsigned long> glyph = GlyphOf(font, character);
      if (!glyph) return false;
      glyphs_.push_back({*glyph, x + static_cast<double>(clusters_.size()) * cell, baseline});
      clusters_.push_back({static_cast<int>(length), 1});
      at += length;
    }
    return true;
  }
  std::span<const cairo_glyph_t> glyphs() const { return glyphs_; }
  std::span<const cairo_text_cluster_t> clusters() const { return clusters_; }

 private:
  std::optional<unsigned long> GlyphOf(cairo_scaled_font_t* font, std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    const bool ascii = character.size() == 1 && first < ascii_.size();
    if (ascii && ascii_[first]) return ascii_[first];
    if (!ascii) {
      if (auto found = known_.find(std::string(character)); found != known_.end()) return found->second;
    }
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    std::optional<unsigned long> glyph;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, character.data(), static_cast<int>(character.size()), &glyphs,
                                         &glyph_count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        glyph_count == 1) {
      glyph = glyphs[0].index;
      if (ascii) {
        ascii_[first] = glyph;
      } else {
        known_.emplace(std::string(character), *glyph);
      }
    }
    cairo_glyph_free(glyphs);
    return glyph;
  }

  std::array<std::optional<unsigned long>, 128> ascii_{};
  std::unordered_map<std::string, unsigned long> known_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
};

// Draws one run, each character at its own place on the pitch's grid
// whatever the font's own advance, so that columns line up as on paper.
void DrawRun(cairo_t* cr, const PrintedRun& run, double font_advance, const LinePlaces& lines,
             GlyphsOfCharacters& known) {
  double cell = CharacterSteps(run.pitch, run.double_wide) * kPointsPerStep;
  double x = kLeftPoints + run.x * kPointsPerStep;
  double baseline = lines.top + run.line * lines.pitch + kBaselinePoints;
  cairo_matrix_t matrix;
  // `font_advance` is the font's own advance at size 1.
  cairo_matrix_init_scale(&matrix, cell / font_advance, kFontPoints);
  cairo_set_font_matrix(cr, &matrix);

  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  if (known.Place(font, run.text, x, baseline, cell)) {
    cairo_show_text_glyphs(cr, run.text.data(), static_cast<int>(run.text.size()), known.glyphs().data(),
                           static_cast<int>(known.glyphs().size()), known.clusters().data(),
                           static_cast<int>(known.clusters().size()), cairo_text_cluster_flags_t{});
  } else {
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(font, x, baseline, run.text.data(), static_cast<int>(run.text.size()),
                                         &glyphs, &glyph_count, &clusters, &cluster_count,
                                         &flags) == CAIRO_STATUS_SUCCESS) {
      // Each character of the text is a cluster of its own: the cluster's
      // number is the character's place on the grid.
      int glyph = 0;
      for (int i = 0; i < cluster_count; ++i) {
        for (int g = 0; g < clusters[i].num_glyphs; ++g, ++glyph) {
          glyphs[glyph].x = x + i * cell;
          glyphs[glyph].y = baseline;
        }
      }
      cairo_show_text_glyphs(cr, run.text.data(), static_cast<int>(run.text.size()), glyphs, glyph_count,
                             clusters, cluster_count, flags);
      cairo_glyph_free(glyphs);
      cairo_text_cluster_free(clusters);
    }
  }
  if (run.underline) {
    int characters = 0;
    for (char c : run.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    cairo_rectangle(cr, x, baseline + kUnderlinePoints, characters * cell, kUnderlineThickness);
    cairo_fill(cr);
  }
}

}  // namespace

// A PDF drawn a page at a time into a new file beside the older one: cairo
// writes each page out as it is shown, and keeps only what the end of the
// file needs (the fonts' glyphs, where each object begins).
class PdfDocument {
 public:
  static std::unique_ptr<PdfDocument> Begin(const std::string& path, std::string* fault) {
    WriteResult result;
    std::optional<WholeFileWriter> writer = WholeFileWriter::Begin(path, &result);
    if (!writer) {
      *fault = "cannot write the PDF file " + path + ": " + result.reason;
      return nullptr;
    }
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(*writer)));
  }
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
  ~PdfDocument() {
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
  }

  void Draw(const PrintedPage& page) {
    Paper paper = PaperFor(page);
    // The surface takes the first page's paper, and each page sets its own.
    if (surface_ == nullptr) Start(paper);
    cairo_pdf_surface_set_size(surface_, paper.width, paper.height);
    LinePlaces lines = LinePlacesFor(page, paper);
    for (const PrintedRun& run : page.runs) DrawRun(cr_, run, font_advance_, lines, glyphs_);
    cairo_show_page(cr_);
  }

  // Ends the file and puts it in the older one's place; the older one stays
  // when anything failed. Returns an empty text, or why.
  std::string Finish() {
    // No page drawn, no file: the writer's temporary file goes with it.
    if (surface_ == nullptr) return "";
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    {
      status = cairo_status(cr_);
      cairo_destroy(cr_);
      cr_ = nullptr;
      cairo_surface_finish(surface_);
      if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
      cairo_surface_destroy(surface_);
      surface_ = nullptr;
    }
    // A fault of the file's own says more than the drawing's write error.
    if (writer_.failed() || status == CAIRO_STATUS_SUCCESS) {
      WriteResult written = writer_.Commit();
      if (!written.ok()) return "cannot write the PDF file " + writer_.path() + ": " + written.reason;
      return "";
    }
    return std::string("cannot draw the PDF: ") + cairo_status_to_string(status);
  }

 private:
  explicit PdfDocument(WholeFileWriter writer) : writer_(std::move(writer)) {}

  static cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* writer = static_cast<WholeFileWriter*>(closure);
    writer->Append(std::string_view(reinterpret_cast<const char*>(data), length));
    return writer->failed() ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
  }

  void Start(const Paper& first) {
    surface_ = cairo_pdf_surface_create_for_stream(Append, &writer_, first.width, first.height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "DORVA CONTEST LOG");
    cr_ = cairo_create(surface_);
    cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, 1.0);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, "0", &extents);
    font_advance_ = extents.x_advance > 0 ? extents.x_advance : 0.6;
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }

  WholeFileWriter writer_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  double font_advance_ = 0.6;
  GlyphsOfCharacters glyphs_;
};

#else

}  // namespace

// Without cairo no document is ever begun: the sink refuses to be made.
class PdfDocument {
 public:
  static std::unique_ptr<PdfDocument> Begin(const std::string&, std::string* fault) {
    *fault = "PDF printing is not available in this build (it was made without cairo)";
    return nullptr;
  }
  void Draw(const PrintedPage&) {}
  std::string Finish() { return ""; }
};

#endif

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
  if (!PdfPrintingAvailable()) {
    return "PDF printing is not available in this build (it was made without cairo)";
  }
  if (pages.empty()) return "";
  std::string fault;
  std::unique_ptr<PdfDocument> document = PdfDocument::Begin(path, &fault);
  if (!document) return fault;
  for (const PrintedPage& page : pages) document->Draw(page);
  return document->Finish();
}

std::string JournalPathOf(const std::string& pdf_path) { return pdf_path + ".journal"; }

std::string CompleteKilledPrintout(const std::string& path) {
  const std::string journal = JournalPathOf(path);
  int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  FileLock lock;
  // A program printing now holds its journal: its file is not done yet.
  if (lock.Take(journal) != FileOutcome::kOk) {
    ::close(fd);
    return "";
  }
  // Thousands of pages take seconds to draw: it is said on the terminal,
  // which no screen has taken yet when a program starts.
  std::cerr << "Completing " << path << " from the pages that a killed printout left...\n";
  // Read a piece at a time and each finished page drawn as it comes, so
  // that a long printout is never held whole; the page the program was
  // printing when it was killed is not finished, and is left out.
  PrinterStream stream;
  std::unique_ptr<PdfDocument> document;
  std::string fault;
  std::string buffer(1 << 16, '\0');
  while (fault.empty()) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fault = "cannot read " + journal + ": " + ReasonOfErrno(errno);
    if (n <= 0) break;
    stream.Feed(std::string_view(buffer.data(), static_cast<size_t>(n)));
    for (const PrintedPage& page : stream.TakeFinishedPages()) {
      if (!document) document = PdfDocument::Begin(path, &fault);
      if (!document) break;
      document->Draw(page);
    }
  }
  ::close(fd);
  if (fault.empty() && document) fault = document->Finish();
  if (!fault.empty()) return fault;
  ::unlink(journal.c_str());
  return "";
}

PdfPrinterSink::PdfPrinterSink(std::string path) : path_(std::move(path)) {
  if (!PdfPrintingAvailable()) {
    throw FatalError("--printer pdf:" + path_ +
                     ": PDF printing is not available in this build (it was made without cairo)");
  }
  std::string fault = CheckWritable(path_);
  if (fault.empty()) fault = CompleteKilledPrintout(path_);
  if (!fault.empty()) throw FatalError(fault);
}

PdfPrinterSink::~PdfPrinterSink() { Finish(); }

bool PdfPrinterSink::Write(std::string_view bytes) {
  if (bytes.empty()) return true;
  printed_ = true;
  const size_t finished = stream_.finished_pages();
  stream_.Feed(bytes);
  unjournaled_.append(bytes);
  // The bytes of a page go into the journal when it is finished; a long
  // run of codes that finishes none is not kept waiting in memory either.
  if (stream_.finished_pages() > finished || unjournaled_.size() >= kJournalBytes) Journal();
  if (stream_.finished_pages() > finished) Queue(stream_.TakeFinishedPages());
  std::lock_guard lock(mutex_);
  if (drawing_fault_.empty() || fault_said_) return true;
  fault_said_ = true;
  return Refuse(drawing_fault_);
}

void PdfPrinterSink::Journal() {
  if (journal_given_up_) {
    unjournaled_.clear();
    return;
  }
  if (journal_fd_ < 0) {
    const std::string journal = JournalPathOf(path_);
    int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // Another program printing into the same file keeps the journal: this
    // one goes without.
    if (fd < 0 || journal_lock_.Take(journal) != FileOutcome::kOk || ::ftruncate(fd, 0) != 0) {
      if (fd >= 0) ::close(fd);
      journal_given_up_ = true;
      unjournaled_.clear();
      return;
    }
    journal_fd_ = fd;
  }
  std::string_view rest = unjournaled_;
  while (!rest.empty()) {
    ssize_t n = ::write(journal_fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A journal that cannot be written is no use: the printout goes on
      // without one.
      DropJournal();
      journal_given_up_ = true;
      break;
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  unjournaled_.clear();
}

void PdfPrinterSink::DropJournal() {
  if (journal_fd_ >= 0) {
    ::close(journal_fd_);
    journal_fd_ = -1;
    ::unlink(JournalPathOf(path_).c_str());
  }
  journal_lock_.Release();
  unjournaled_.clear();
}

void PdfPrinterSink::Queue(std::vector<PrintedPage> pages) {
  std::unique_lock lock(mutex_);
  if (!drawer_.joinable()) {
    ending_ = false;
    drawer_ = std::thread([this] { KeepDrawing(); });
  }
  for (PrintedPage& page : pages) {
    // A printout that outruns the drawing waits for it, so that the pages
    // waiting stay few.
    room_.wait(lock, [&] { return queue_.size() < kQueuedPages; });
    queue_.push_back(std::move(page));
    wake_.notify_one();
  }
}

void PdfPrinterSink::KeepDrawing() {
  // A file that cannot be begun takes no pages: they are let go as they
  // come, and the fault is said.
  std::string fault;
  std::unique_ptr<PdfDocument> document = PdfDocument::Begin(path_, &fault);
  std::unique_lock lock(mutex_);
  if (!document) drawing_fault_ = fault;
  while (true) {
    wake_.wait(lock, [&] { return ending_ || !queue_.empty(); });
    if (queue_.empty()) break;
    PrintedPage page = std::move(queue_.front());
    queue_.pop_front();
    room_.notify_one();
    if (!document) continue;
    lock.unlock();
    document->Draw(page);
    lock.lock();
  }
  document_ = std::move(document);
}

bool PdfPrinterSink::Finish() {
  if (!printed_) return true;
  printed_ = false;
  // The page in progress, if anything is printed on it, is the last.
  std::vector<PrintedPage> last = stream_.Pages();
  stream_ = PrinterStream();
  if (last.empty() && !drawer_.joinable()) {
    // Nothing but blanks and codes: no file, and an older one stays.
    DropJournal();
    journal_given_up_ = false;
    return true;
  }
  Queue(std::move(last));
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  drawer_.join();
  std::string fault;
  {
    std::lock_guard lock(mutex_);
    fault.swap(drawing_fault_);
    fault_said_ = false;
  }
  if (fault.empty() && document_) fault = document_->Finish();
  document_.reset();
  DropJournal();
  journal_given_up_ = false;
  return fault.empty() || Refuse(fault);
}

}  // namespace dorva
