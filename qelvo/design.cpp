#include "qelvo/design.hpp"

#include <cmath>

#include "numeric/single.hpp"

namespace qelvo {

namespace {

// Gaps in wavelengths: gap k lies between element k and element k + 1;
// from gap 16 on every gap is 0.4 wavelengths.
constexpr std::array<float, 15> kSpacing = {.24f, .075f, .18f, .215f, .25f,  .28f, .3f,  .315f,
                                            .33f, .345f, .36f, .375f, .385f, .39f, .395f};
constexpr float kLongSpacing = .4f;

// Per diameter class: the element diameter in wavelengths that the class
// stands for, and the reflector and dipole length coefficients at it.
constexpr std::array<float, kClasses> kThickness = {.0029f,  .00385f, .00433f, .00485f, .0058f,  .0065f,
                                                    .00726f, .0078f,  .00875f, .0101f,  .01145f, .0131f,
                                                    .0146f,  .016f,   .0174f,  .0217f};
constexpr std::array<float, kClasses> kReflector = {.4905f, .49f,  .4885f, .4875f, .4865f, .4855f, .4845f, .4835f,
                                                    .4825f, .482f, .481f,  .4785f, .477f,  .4765f, .475f,  .474f};
constexpr std::array<float, kClasses> kDipole = {.4675f, .4665f, .464f, .462f, .4601f, .4585f, .4575f, .455f,
                                                 .453f,  .4515f, .45f,  .446f, .4435f, .443f,  .44f,   .4385f};
// Row c: directors 1 to 38 of diameter class c.
constexpr std::array<std::array<float, kDirectors>, kClasses> kDirector = {{
    {.4478f, .4433f, .4389f, .4354f, .4316f, .4281f, .4251f, .4222f, .4196f, .4175f, .4158f, .4141f, .4125f,
     .4109f, .4096f, .4082f, .4071f, .406f,  .4048f, .4036f, .4026f, .4017f, .4009f, .4f,    .3992f, .3985f,
     .3979f, .3971f, .3965f, .396f,  .3954f, .3949f, .3943f, .3938f, .3933f, .3929f, .3925f, .3922f},  // 1
    {.4448f, .4401f, .4356f, .4318f, .4277f, .4242f, .4211f, .4181f, .4156f, .4135f, .4117f, .41f,   .4083f,
     .4067f, .4053f, .4039f, .4027f, .4016f, .4004f, .3992f, .3981f, .3972f, .3963f, .3954f, .3946f, .3939f,
     .3932f, .3924f, .3917f, .3912f, .3905f, .39f,   .3894f, .3889f, .3884f, .3879f, .3875f, .3871f},  // 2
    {.4418f, .437f,  .4323f, .4281f, .4239f, .4204f, .4172f, .4141f, .4116f, .4094f, .4076f, .4058f, .4042f,
     .4026f, .4011f, .3995f, .3984f, .3972f, .3959f, .3947f, .3937f, .3926f, .3918f, .3908f, .39f,   .3892f,
     .3884f, .3876f, .3869f, .3863f, .3857f, .3851f, .3845f, .3839f, .3834f, .383f,  .3825f, .3821f},  // 3
    {.4388f, .4338f, .429f,  .4245f, .42f,   .4165f, .4132f, .41f,   .4076f, .4054f, .4035f, .4017f, .4f,
     .3984f, .3968f, .3952f, .394f,  .3928f, .3915f, .3903f, .3892f, .3881f, .3872f, .3862f, .3854f, .3846f,
     .3837f, .3829f, .3821f, .3815f, .3808f, .3802f, .3796f, .379f,  .3785f, .378f,  .3775f, .377f},  // 4
    {.4366f, .4315f, .4267f, .422f,  .4175f, .4138f, .4105f, .4072f, .4047f, .4024f, .4005f, .3986f, .3969f,
     .3953f, .3937f, .3921f, .3908f, .3896f, .3883f, .3871f, .386f,  .3849f, .384f,  .383f,  .3821f, .3813f,
     .3804f, .3796f, .3788f, .3781f, .3774f, .3768f, .3763f, .3756f, .3751f, .3746f, .3741f, .3736f},  // 5
    {.4345f, .4293f, .4243f, .4196f, .4151f, .4112f, .4077f, .4043f, .4019f, .3995f, .3974f, .3955f, .3937f,
     .3921f, .3905f, .3889f, .3876f, .3864f, .3852f, .384f,  .3829f, .3817f, .3807f, .3797f, .3789f, .378f,
     .3772f, .3763f, .3754f, .3747f, .374f,  .3734f, .3729f, .3722f, .3716f, .3711f, .3706f, .3702f},  // 6
    {.4323f, .427f,  .422f,  .4171f, .4126f, .4085f, .405f,  .4015f, .399f,  .3965f, .3944f, .3924f, .3906f,
     .389f,  .3874f, .3858f, .3844f, .3832f, .382f,  .3808f, .3797f, .3785f, .3775f, .3765f, .3756f, .3747f,
     .3739f, .373f,  .3721f, .3713f, .3706f, .37f,   .3696f, .3688f, .3682f, .3677f, .3672f, .3668f},  // 7
    {.4301f, .4247f, .4195f, .4144f, .4098f, .4056f, .4019f, .3983f, .3957f, .3933f, .3911f, .3891f, .3873f,
     .3857f, .3841f, .3826f, .3812f, .3799f, .3786f, .3774f, .3763f, .3751f, .374f,  .373f,  .3721f, .3711f,
     .3703f, .3693f, .3685f, .3677f, .367f,  .3664f, .3658f, .3651f, .3645f, .364f,  .3635f, .363f},  // 8
    {.4279f, .4223f, .4171f, .4118f, .407f,  .4027f, .3989f, .3952f, .3925f, .39f,   .3879f, .3858f, .3841f,
     .3825f, .3809f, .3793f, .3779f, .3766f, .3753f, .374f,  .3728f, .3716f, .3706f, .3695f, .3685f, .3676f,
     .3666f, .3657f, .3648f, .364f,  .3633f, .3627f, .3621f, .3613f, .3607f, .3602f, .3597f, .3592f},  // 9
    {.4257f, .42f,   .4146f, .4091f, .4042f, .3998f, .3958f, .392f,  .3892f, .3868f, .3846f, .3825f, .3808f,
     .3792f, .3776f, .3761f, .3747f, .3733f, .3719f, .3706f, .3694f, .3682f, .3671f, .366f,  .365f,  .364f,
     .363f,  .362f,  .3612f, .3604f, .3597f, .3591f, .3583f, .3576f, .357f,  .3565f, .356f,  .3554f},  // 10
    {.4231f, .4173f, .4117f, .4062f, .4011f, .3965f, .3926f, .3898f, .386f,  .3835f, .3813f, .3792f, .3774f,
     .3757f, .3741f, .3726f, .3711f, .3697f, .3683f, .3669f, .3657f, .3645f, .3633f, .3622f, .3612f, .3602f,
     .3592f, .3582f, .3573f, .3565f, .3557f, .3551f, .3543f, .3536f, .3529f, .3523f, .3518f, .3511f},  // 11
    {.4206f, .4146f, .4089f, .4034f, .3981f, .3933f, .3894f, .3857f, .3828f, .3803f, .378f,  .3758f, .3739f,
     .3722f, .3706f, .369f,  .3674f, .3661f, .3646f, .3633f, .3619f, .3607f, .3596f, .3584f, .3573f, .3563f,
     .3553f, .3543f, .3535f, .3525f, .3517f, .351f,  .3502f, .3495f, .3488f, .3482f, .3475f, .3468f},  // 12
    {.418f,  .4119f, .406f,  .4005f, .395f,  .39f,  .3862f, .3825f, .3796f, .377f,  .3747f, .3725f, .3705f,
     .3687f, .3671f, .3655f, .3638f, .3625f, .361f, .3596f, .3582f, .357f,  .3558f, .3546f, .3535f, .3525f,
     .3515f, .3505f, .3496f, .3486f, .3477f, .347f, .3462f, .3455f, .3447f, .344f,  .3433f, .3425f},  // 13
    {.4153f, .4089f, .4028f, .3973f, .3918f, .3869f, .383f,  .3792f, .3762f, .3736f, .3713f, .3691f, .3671f,
     .3653f, .3636f, .362f,  .3604f, .359f,  .3575f, .3561f, .3547f, .3535f, .3523f, .3511f, .35f,   .3489f,
     .3479f, .3469f, .346f,  .3451f, .3441f, .3434f, .3426f, .3419f, .341f,  .3403f, .3396f, .3388f},  // 14
    {.4127f, .406f,  .3997f, .3941f, .3885f, .3838f, .3798f, .3758f, .3728f, .3703f, .368f,  .3656f, .3636f,
     .3618f, .3601f, .3586f, .3569f, .3555f, .354f,  .3525f, .3511f, .3499f, .3487f, .3475f, .3464f, .3453f,
     .3442f, .3432f, .3423f, .3415f, .3406f, .3398f, .3391f, .3382f, .3373f, .3367f, .3359f, .3352f},  // 15
    {.41f,   .403f,  .3965f, .3909f, .3853f, .3807f, .3766f, .3725f, .3694f, .3669f, .3646f, .3622f, .3602f,
     .3584f, .3566f, .3551f, .3535f, .352f,  .3505f, .349f,  .3476f, .3464f, .3452f, .344f,  .3429f, .3417f,
     .3406f, .3396f, .3387f, .338f,  .337f,  .3362f, .3355f, .3346f, .3336f, .333f,  .3322f, .3315f},  // 16
}};

constexpr double kMillimetresPerMetre = 1000;

// x rounded to single precision, as a stored quantity is.
constexpr auto Stored = numeric::storeSingle;

// The decimal logarithm as ln x / ln 10, which std::log10 need not match to the
// last bit; a name of its own keeps the two apart.
double log10ByLn(double x) { return std::log(x) / std::log(10.0); }

}  // namespace

float spacingCoefficient(int k) { return k <= static_cast<int>(kSpacing.size()) ? kSpacing[k - 1] : kLongSpacing; }
float thicknessCoefficient(int c) { return kThickness[c - 1]; }
float reflectorCoefficient(int c) { return kReflector[c - 1]; }
float dipoleCoefficient(int c) { return kDipole[c - 1]; }
float directorCoefficient(int c, int j) { return kDirector[c - 1][j - 1]; }

int countUpTo(float limit) {
  int n = 0;
  while (static_cast<float>(n + 1) <= limit && n < kMaxElements) ++n;
  return n;
}

bool boomTooThick(float boomDiameter, float frequency) {
  return static_cast<double>(boomDiameter) * frequency / 299792 > 0.1f;
}

BasicDesign computeBasic(const BasicInputs& in) {
  BasicDesign r;
  r.wavelength = Stored(299.792f / static_cast<double>(in.frequency));
  const double lambdaMm = static_cast<double>(r.wavelength) * kMillimetresPerMetre;
  r.boomRatio = Stored(in.boomDiameter / lambdaMm);
  r.boomCorrection = Stored(std::pow(static_cast<double>(r.boomRatio), static_cast<double>(.648831f)) *
                            in.boomDiameter * static_cast<double>(526.286f) / 100);
  r.gapCount = countUpTo(in.elements - 1);
  float B = 0;
  for (int k = 1; k <= r.gapCount; ++k) {
    r.gap[k] = Stored(static_cast<double>(spacingCoefficient(k)) * r.wavelength * kMillimetresPerMetre);
    B = Stored(static_cast<double>(B) + r.gap[k]);
  }
  r.boomLength = B;
  r.boomWavelengths = Stored(B / lambdaMm);
  const double Lb = r.boomWavelengths;
  r.beamH = Stored(std::floor(std::pow(Lb, static_cast<double>(-.418f)) * static_cast<double>(5027.09f) + 0.5) / 100);
  r.beamV = Stored(std::floor(std::pow(Lb, static_cast<double>(-.565f)) * static_cast<double>(6651.12f) + 0.5) / 100);
  r.stackH = Stored(static_cast<double>(r.wavelength) / r.beamH * 51);
  r.stackV = Stored(static_cast<double>(r.wavelength) / r.beamV * 51);
  return r;
}

bool usableFrequency(float frequency) {
  if (!(frequency > 0)) return false;
  // The longest antenna has the longest boom and the most gaps.
  BasicDesign worst = computeBasic({frequency, kMaxElements, 0});
  for (float v : {worst.wavelength, worst.boomLength, worst.boomWavelengths, worst.stackH, worst.stackV})
    if (!std::isfinite(v)) return false;
  return true;
}

bool elementCountAccepted(float elements) { return elements >= 9 && elements <= kMaxElements; }

// A negative boom has no boom correction; 0 (no boom) is fine.
bool boomAccepted(float boomDiameter) { return boomDiameter >= 0; }

// A diameter of 0 or below has no thickness factor.
bool diameterAccepted(float diameter) { return diameter > 0; }

ClassPick nearestClass(float d, float wavelength) {
  ClassPick pick;
  for (int c = 1; c <= kClasses; ++c) {
    float Dc = Stored(static_cast<double>(thicknessCoefficient(c)) * wavelength * kMillimetresPerMetre);
    float delta = Stored(std::fabs(static_cast<double>(d) - Dc));
    if (delta < pick.distance) {
      pick.distance = delta;
      pick.cls = c;
      pick.classDiameter = Dc;
    }
  }
  pick.accepted = pick.cls != 0 && !(pick.distance > 20);
  return pick;
}

float correctThickness(float K, float wavelength, float classDiameter, float d) {
  // Thickness factors u of the tabulated and the actual diameter.
  const float ut = Stored(static_cast<double>(wavelength) / classDiameter * 2000);
  const float ua = Stored(static_cast<double>(wavelength) / d * 2000);
  auto y = [](double u) { return 1 / (static_cast<double>(10.7575f) * log10ByLn(u) - 8); };
  auto Z = [](double u) { return static_cast<double>(215.15f) * log10ByLn(u) - 160; };
  const float k1 = Stored((1 - y(ut)) / (static_cast<double>(K) * 2));
  const float X = Stored(Z(ut) * (1 / static_cast<double>(k1) - k1));
  const float t = Stored(X / Z(ua));
  // The positive root of k^2 + t k - 1 = 0.
  const float k2 = Stored((-static_cast<double>(t) + std::sqrt(static_cast<double>(t) * t + 4)) / 2);
  return Stored((1 - y(ua)) / (static_cast<double>(k2) * 2));
}

DipoleResult computeDipole(float dipoleDiameter, float wavelength) {
  DipoleResult r;
  r.pick = nearestClass(dipoleDiameter, wavelength);
  if (!r.pick.accepted) return r;
  float K = correctThickness(dipoleCoefficient(r.pick.cls), wavelength, r.pick.classDiameter, dipoleDiameter);
  r.length = Stored(static_cast<double>(K) * wavelength * kMillimetresPerMetre);
  return r;
}

ElementLengths computeElements(const BasicDesign& basic, float elements, Construction type, float dipoleLength,
                               float elementDiameter) {
  ElementLengths r;
  const float lambda = basic.wavelength;
  r.pick = nearestClass(elementDiameter, lambda);
  if (!r.pick.accepted) return r;
  const int c = r.pick.cls;
  const double lambdaMm = static_cast<double>(lambda) * kMillimetresPerMetre;
  auto length = [&](float K) {
    return Stored(static_cast<double>(correctThickness(K, lambda, r.pick.classDiameter, elementDiameter)) * lambdaMm);
  };
  double correction = 0;
  if (type == Construction::InsulatedThroughBoom) correction = static_cast<double>(basic.boomCorrection) / 2;
  if (type == Construction::ThroughBoom) correction = basic.boomCorrection;
  r.length[1] = Stored(length(reflectorCoefficient(c)) + correction);
  r.length[2] = Stored(dipoleLength + correction);
  const int directors = countUpTo(elements - 2);
  for (int j = 1; j <= directors; ++j) r.length[j + 2] = Stored(length(directorCoefficient(c, j)) + correction);
  r.count = directors + 2;
  return r;
}

bool realizable(const DipoleResult& dipole) { return dipole.length > 0; }

bool realizable(const ElementLengths& lengths) {
  for (int i = 1; i <= lengths.count; ++i) {
    if (!(lengths.length[i] > 0)) return false;
    if (i > 2 && lengths.length[i] >= lengths.length[1]) return false;  // a director
  }
  return true;
}

float gain(float boomWavelengths) {
  return Stored(std::floor(log10ByLn(boomWavelengths) * static_cast<double>(777.3f) + static_cast<double>(928.5f)) /
                100);
}

float shownDipoleLength(float dipoleLength) {
  return Stored(std::floor(static_cast<double>(dipoleLength) * static_cast<double>(10.2f) + 0.5) / 10);
}

float builtDipoleLength(float dipoleLength) {
  return Stored(static_cast<double>(dipoleLength) * static_cast<double>(10.2f) / 10);
}

float dipolePosition(float wavelength) {
  return Stored(std::floor(static_cast<double>(spacingCoefficient(1)) * wavelength * 10000 + 0.5) / 10);
}

std::array<float, kDirectors + 1> directorPositions(float wavelength, int count) {
  std::array<float, kDirectors + 1> p{};
  const double lambdaMm = static_cast<double>(wavelength) * kMillimetresPerMetre;
  float P = Stored(spacingCoefficient(1) * lambdaMm);
  for (int j = 1; j <= count && j <= kDirectors; ++j) {
    P = Stored(P + spacingCoefficient(j + 1) * lambdaMm);
    p[j] = P;
  }
  return p;
}

float truncateTo3(float v) { return Stored(std::floor(static_cast<double>(v) * 1000) / 1000); }

DiameterRefusal refusalOf(const DipoleResult& dipole) {
  if (!dipole.pick.accepted) return DiameterRefusal::NoClass;
  return realizable(dipole) ? DiameterRefusal::None : DiameterRefusal::LengthsMeaningless;
}

DiameterRefusal refusalOf(const ElementLengths& lengths) {
  if (!lengths.pick.accepted) return DiameterRefusal::NoClass;
  return realizable(lengths) ? DiameterRefusal::None : DiameterRefusal::LengthsMeaningless;
}

}  // namespace qelvo
