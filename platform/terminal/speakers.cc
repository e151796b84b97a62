// Square waves for ALSA and WAV files, and the bell. ALSA is loaded when
// the program starts rather than linked, so that a machine without it still
// runs the programs, with the bell.
#include "platform/terminal/speakers.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/core/files.h"

namespace dorva {

namespace {

// About a quarter of the 16-bit range, whose top is 32767.
constexpr int16_t kAmplitude = 8000;
constexpr int kWavHeaderBytes = 44;

// Blocks the caller for the given ticks; zero or negative ticks return at once.
void Wait(double ticks) {
  if (ticks <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(ticks / kTicksPerSecond));
}

// The canonical 44-byte header of 16-bit mono PCM with `data_bytes` of samples.
std::string WavHeader(uint32_t data_bytes) {
  std::string header;
  // Appends the low `bytes` bytes of `value`, lowest first whatever the host's own order: 22050 is
  // 0x5622, so four bytes of it come out as 22 56 00 00.
  auto word = [&header](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  header += "RIFF";
  // RIFF counts what follows its own first 8 bytes: the other 36 of the header, plus the samples.
  word(36 + data_bytes, 4);
  header += "WAVEfmt ";
  word(16, 4);  // format chunk length
  word(1, 2);   // PCM
  word(1, 2);   // mono
  word(kSampleRate, 4);
  word(kSampleRate * 2, 4);  // bytes a second
  word(2, 2);                // bytes a sample
  word(16, 2);               // bits a sample
  header += "data";
  word(data_bytes, 4);
  return header;
}

// ALSA's own messages would land on the screen; its errors are reported here.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// Rounds the running total, not each sound, so fractions carry over. Two sounds of 100.4 samples
// each give 100 and then 101, since the total 200.8 rounds to 201; rounded singly they would give
// 200. Ticks of zero or less add nothing, so the count is then 0 and never negative.
int64_t SampleCounter::Take(double ticks) {
  if (ticks > 0) ticks_ += ticks;
  int64_t total = std::llround(ticks_ / kTicksPerSecond * kSampleRate);
  int64_t count = total - samples_;
  samples_ = total;
  return count;
}

std::vector<int16_t> SquareWave(double hertz, int64_t count) {
  std::vector<int16_t> samples(static_cast<size_t>(count), 0);
  // Silence passes 0 hertz and relies on this test; above half the sample rate a wave cannot be
  // represented.
  if (hertz < 20 || hertz > kSampleRate / 2.0) return samples;
  for (int64_t i = 0; i < count; ++i) {
    // The position in the cycle comes from the index, so no error builds up along a tone. At 800
    // Hz a cycle is 27.5625 samples: samples 0 to 13 are high, 14 to 27 low, and 28 starts the
    // next cycle.
    double phase = std::fmod(static_cast<double>(i) * hertz / kSampleRate, 1.0);
    samples[static_cast<size_t>(i)] = phase < 0.5 ? kAmplitude : -kAmplitude;
  }
  return samples;
}

// ---- ALSA ----

// The few calls of libasound used here, with the values of its enums
// (SND_PCM_STREAM_PLAYBACK, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED).
struct AlsaSpeaker::Library {
  static constexpr int kPlayback = 0;
  static constexpr int kS16Le = 2;
  static constexpr int kInterleaved = 3;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

  void* handle = nullptr;
  int (*open)(void**, const char*, int, int) = nullptr;
  int (*set_params)(void*, int, int, unsigned, unsigned, int, unsigned) = nullptr;
  long (*writei)(void*, const void*, unsigned long) = nullptr;
  int (*recover)(void*, int, int) = nullptr;
  int (*drain)(void*) = nullptr;
  int (*close)(void*) = nullptr;
  const char* (*strerror)(int) = nullptr;
  int (*set_error_handler)(ErrorHandler) = nullptr;

  // Once the library is unloaded the pointers above are dead, so this must come after the last
  // call through them.
  ~Library() {
    if (handle != nullptr) dlclose(handle);
  }

  template <typename F>
  bool Find(F& function, const char* name) {
    // The cast takes its type from the field, so nothing checks that a field's signature matches
    // the library's function.
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
  }

  bool Load() {
    handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    // Stops at the first name not found; after true, every pointer above can be called.
    return handle != nullptr && Find(open, "snd_pcm_open") &&
           Find(set_params, "snd_pcm_set_params") && Find(writei, "snd_pcm_writei") &&
           Find(recover, "snd_pcm_recover") && Find(drain, "snd_pcm_drain") &&
           Find(close, "snd_pcm_close") && Find(strerror, "snd_strerror") &&
           Find(set_error_handler, "snd_lib_error_set_handler");
  }
};

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::Open(const std::string& device, std::string* reason) {
  auto alsa = std::make_unique<Library>();
  if (!alsa->Load()) {
    *reason = "the ALSA library libasound.so.2 is not installed";
    return nullptr;
  }
  // Set before the device is opened, because a failing open is itself a source of messages.
  alsa->set_error_handler(QuietAlsa);
  void* pcm = nullptr;
  int err = alsa->open(&pcm, device.c_str(), Library::kPlayback, 0);
  if (err >= 0) {
    // One channel, resampling allowed where the device lacks this rate, and a latency of 50000
    // microseconds.
    err = alsa->set_params(pcm, Library::kS16Le, Library::kInterleaved, 1, kSampleRate, 1, 50000);
    // No AlsaSpeaker owns the device yet, so it is closed here; `err` keeps the first failure for
    // the reason given below.
    if (err < 0) alsa->close(pcm);
  }
  if (err < 0) {
    *reason = "ALSA device \"" + device + "\": " + alsa->strerror(err);
    return nullptr;
  }
  return std::unique_ptr<AlsaSpeaker>(new AlsaSpeaker(std::move(alsa), pcm));
}

AlsaSpeaker::AlsaSpeaker(std::unique_ptr<Library> alsa, void* pcm)
    : alsa_(std::move(alsa)), pcm_(pcm) {}

AlsaSpeaker::~AlsaSpeaker() {
  // Draining lets the queued samples play out before the close; the library itself is unloaded
  // only afterwards, when `alsa_` is destroyed.
  alsa_->drain(pcm_);
  alsa_->close(pcm_);
}

void AlsaSpeaker::Tone(double hertz, double ticks) {
  Play(SquareWave(hertz, counter_.Take(ticks)));
}

void AlsaSpeaker::Silence(double ticks) { Play(SquareWave(0, counter_.Take(ticks))); }

void AlsaSpeaker::Play(const std::vector<int16_t>& samples) {
  const int16_t* next = samples.data();
  size_t left = samples.size();
  while (left > 0) {
    // May take fewer samples than offered, hence the loop. In mono a frame is one sample, so the
    // result moves `next` directly.
    long written = alsa_->writei(pcm_, next, left);
    // An underrun after a quiet spell is expected; the stream restarts.
    if (written < 0) written = alsa_->recover(pcm_, static_cast<int>(written), 1);
    // A successful recovery returns 0, so the lines below advance nothing and the same samples are
    // offered again.
    if (written < 0) {
      // The device is gone: keep the sound's time all the same.
      Wait(static_cast<double>(left) / kSampleRate * kTicksPerSecond);
      return;
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
}

// ---- Bell ----

void BellSpeaker::Tone(double, double ticks) {
  ssize_t ignored = ::write(fd_, "\a", 1);
  (void)ignored;
  Wait(ticks);
}

void BellSpeaker::Silence(double ticks) { Wait(ticks); }

// ---- WAV file ----

WavSpeaker::WavSpeaker(std::string path) : path_(std::move(path)) {
  // Opened without truncation, so that an existing recording survives, and for reading too, so
  // that its header can be checked.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw FatalError("cannot open " + path_ + ": " + std::strerror(errno));
  off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size == 0) {
    // Writes a header for no samples, so the file is a valid WAV before the first sound.
    Append({});
    return;
  }
  std::string header(kWavHeaderBytes, '\0');
  // The header is rebuilt from the file's size and compared whole, so another rate, channel count
  // or extra chunk is refused. A failed seek gives -1 and is refused by the first test.
  bool ours = size >= kWavHeaderBytes && (size - kWavHeaderBytes) % 2 == 0 &&
              ::pread(fd_, header.data(), header.size(), 0) == kWavHeaderBytes &&
              header == WavHeader(static_cast<uint32_t>(size - kWavHeaderBytes));
  // The destructor does not run when a constructor throws, so the descriptor is closed here.
  if (!ours) {
    ::close(fd_);
    throw FatalError(path_ + " is not a WAV file of this program's kind; name a new file");
  }
  data_bytes_ = size - kWavHeaderBytes;
}

WavSpeaker::~WavSpeaker() {
  if (fd_ >= 0) ::close(fd_);
}

void WavSpeaker::Tone(double hertz, double ticks) {
  Append(SquareWave(hertz, counter_.Take(ticks)));
}

void WavSpeaker::Silence(double ticks) { Append(SquareWave(0, counter_.Take(ticks))); }

void WavSpeaker::Append(const std::vector<int16_t>& samples) {
  std::string bytes;
  bytes.reserve(samples.size() * 2);
  for (int16_t sample : samples) {
    // Made unsigned so that the shift brings in zeros: -8000 becomes 0xE0C0, stored as C0 E0.
    uint16_t u = static_cast<uint16_t>(sample);
    bytes += static_cast<char>(u & 0xff);
    bytes += static_cast<char>(u >> 8);
  }
  std::string header = WavHeader(static_cast<uint32_t>(data_bytes_ + bytes.size()));
  // Samples go in first, then the header that counts them. `data_bytes_` moves on only when both
  // succeed, so after a failure the next sound would be written at the same offset.
  bool ok = ::pwrite(fd_, bytes.data(), bytes.size(), kWavHeaderBytes + data_bytes_) ==
                static_cast<ssize_t>(bytes.size()) &&
            ::pwrite(fd_, header.data(), header.size(), 0) == kWavHeaderBytes;
  if (!ok) throw FatalError("cannot write to " + path_ + ": " + std::strerror(errno));
  data_bytes_ += static_cast<int64_t>(bytes.size());
}

std::unique_ptr<Speaker> MakeSpeaker(const SoundChoice& choice, bool* no_device) {
  *no_device = false;
  switch (choice.kind) {
    case SoundChoice::kBell:
      return std::make_unique<BellSpeaker>();
    case SoundChoice::kOff:
      return std::make_unique<NullSpeaker>();
    case SoundChoice::kWav:
      return std::make_unique<WavSpeaker>(choice.wav_path);
    case SoundChoice::kAlsa:
      break;
  }
  std::string reason;
  // The reason is dropped: the caller learns only through `no_device` that the bell stands in.
  if (auto alsa = AlsaSpeaker::Open("default", &reason)) return alsa;
  *no_device = true;
  return std::make_unique<BellSpeaker>();
}

}  // namespace dorva
