/*
 * Describes the help window as constant data and builds it on demand: a list of labels and two
 * pictures, plus the window's name, caption, client size and icon. Controls are listed front to
 * back, so Image2, which is last, lies behind everything else. Image2 starts 720 twips left of the
 * client area and spans 26940 by 14370 twips, far more than the 8115 by 5250 client area, so only
 * part of the background picture shows. Image1 puts the skill picture in a 600 by 600 twip square
 * at (4320, 360), between the two columns of labels.
 */
#include "form3.h"

#include "pictures.h"

namespace {

// Front to back; places and sizes in twips, colours as 0x00BBGGRR. No label
// takes the focus, so none has a tab index.
constexpr ControlDefinition kControls[] = {
    LabelDef("Label32", kNoIndex, u"27.3% = 회복량 9.1% 증가 옵션 * 3", 5040, 2880, 3135, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label31", kNoIndex, u"18.2% = 회복량 9.1% 증가 옵션 * 2", 5040, 2640, 3135, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label30", kNoIndex, u"9.1% = 회복량 9.1% 증가 옵션", 5040, 2400, 2775, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label29", kNoIndex, u"7% = HP 회복 성능 7% 증가 옵션", 5040, 2160, 2775, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label28", kNoIndex, u"심심해서 만들어본 계산기 입니다.", 5160, 4680, 2775, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label26", kNoIndex, u"(Lv.50) 광택나는 판노니아 정예병의 4급 마법봉 : 1831", 480, 3360, 4815, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label25", kNoIndex, u"(Lv.50) 판노니아 정예병의 4급 마법봉 : 1960", 480, 3600, 4095, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label24", kNoIndex, u"(Lv.50) 광택나는 금빛서리의 마법봉 : 1960", 480, 3840, 3615, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label23", kNoIndex, u"(Lv.50) 금빛 서리의 마법봉 : 2096", 480, 4080, 3135, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label22", kNoIndex, u"(Lv.50) 폭군 바라코스의 마법봉 : 2243", 480, 4800, 3135, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label21", kNoIndex, u"(Lv.50) 황금 미궁의 마법봉 : 2400", 480, 4320, 3135, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label20", kNoIndex, u"(Lv.50) 게르곤의 마법봉 : 2400", 480, 4560, 3135, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label19", kNoIndex, u"(Lv.50) 미궁 군주의 마법봉 : 2258", 480, 3120, 3135, 255, 0x00FF0000, kNoTabIndex),
    LabelDef("Label18", kNoIndex, u"(Lv.44) 크루얼 미스트의 마법봉 : 1600", 480, 2640, 3255, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label17", kNoIndex, u"(Lv.44) 베르크라마의 마법봉 : 1495", 480, 2880, 3135, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label16", kNoIndex, u"(Lv.44) 포효의 마법봉 : 1505", 480, 2160, 3135, 255, 0x00FF0000, kNoTabIndex),
    LabelDef("Label15", kNoIndex, u"(Lv.44) 사로잡힌 카이둔의 마법봉 : 1600", 480, 2400, 3375, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label14", kNoIndex, u"(Lv.38) 갈란의 마법봉 : 1003", 480, 1440, 3135, 255, 0x00FF0000, kNoTabIndex),
    LabelDef("Label13", kNoIndex, u"(Lv.38) 미혹의 마법봉 : 996", 480, 1920, 3135, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label12", kNoIndex, u"(Lv.38) 이계의 마법봉 : 1003", 480, 1680, 3135, 255, 0x00FF0000, kNoTabIndex),
    LabelDef("Label11", kNoIndex, u"(Lv.38) 테르카시아의 마법봉 : 1003", 480, 1200, 3135, 255, 0x00FF0000, kNoTabIndex),
    LabelDef("Label10", kNoIndex, u"(Lv.27) 베르베로스의 마법봉 : 503", 480, 960, 3135, 255, 0x000080FF, kNoTabIndex),
    LabelDef("Label9", kNoIndex, u"(Lv.27) 파수견의 마법봉 : 476", 480, 720, 3135, 255, 0x00FF0000, kNoTabIndex),
    LabelDef("Label8", kNoIndex, u"(Lv.22) 악마 조종자의 마법봉 : 361", 480, 480, 3135, 255, 0x00FF0000, kNoTabIndex),
    LabelDef("Label7", kNoIndex, u"HP 회복 성능", 480, 240, 1095, 255, 0x00FF00FF, kNoTabIndex),
    LabelDef("Label6", kNoIndex, u"회복탄 VI 회복량 : 2464 (Lv.48)", 5040, 1560, 2655, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label5", kNoIndex, u"회복탄 V 회복량 : 2263 (Lv.42)", 5040, 1320, 2655, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label4", kNoIndex, u"회복탄 IV 회복량 : 1995 (Lv.36)", 5040, 1080, 2655, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label3", kNoIndex, u"회복탄 III 회복량 : 1690 (Lv.30)", 5040, 840, 2535, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label2", kNoIndex, u"회복탄 II 회복량 : 1378 (Lv.24)", 5040, 600, 2535, 255, 0x00E0E0E0, kNoTabIndex),
    LabelDef("Label1", kNoIndex, u"회복탄 I 회복량 : 1088 (Lv.18)", 5040, 360, 2535, 255, 0x00E0E0E0, kNoTabIndex),
    ImageDef("Image1", kSkillPicture, 4320, 360, 600, 600),
    ImageDef("Image2", kBackgroundPicture, -720, 0, 26940, 14370),
};

} // namespace

// The client area is 8115 by 5250 twips, about 5.6 by 3.6 inches at 1440 twips per inch. The
// lowest label, Label22 at 4800 twips and 255 high, ends at 5055, inside it. kControls is a
// constant array with static storage, so whatever the definition keeps of it outlasts every
// window.
const FormDefinition kForm3Definition{
    .name = "Form3",
    .caption = u"도움말",
    .clientWidth = 8115,
    .clientHeight = 5250,
    .icon = kWindowIcon,
    .controls = kControls,
};

// Matches FormBuilder, so it can serve a FormInstance or a ProgramDescription. Each call builds a
// separate window from the one shared definition, and the window is created without a parent.
Form *BuildForm3() { return new Form(kForm3Definition); }
