/*
 * Holds short passages of ordinary prose, one constant for each language, as NUL-terminated UTF-8
 * arrays whose lines each end in a line feed. The u8 prefix fixes the bytes whatever character set
 * the compiler uses for plain literals. A changed text must keep to characters its target
 * encodings can hold, because the iconv helper of the test support ends the test when a conversion
 * fails.
 */
#pragma once
// Real text in the languages the encodings serve, as UTF-8; tests convert it with iconv.

static const char kSimplifiedChinese[] = u8"北京是中华人民共和国的首都，是全国的政治中心、文化中心、国际交往中心和科技创新中心。这座城市有着三千多年的建城史和八百多年的建都史，\n"
    u8"拥有众多名胜古迹和人文景观。每年都有大量的游客来到这里参观故宫、长城、天坛和颐和园。随着经济的快速发展，北京的城市面貌发生了巨大的变化，\n"
    u8"新的建筑和交通设施不断出现。我们应该努力学习，认真工作，为建设美好的家园贡献自己的力量。今天的天气很好，我和朋友一起去公园散步，看到了很多美丽的花。\n";
// Keeps to traditional forms such as 臺灣, unlike the simplified sample.
static const char kTraditionalChinese[] = u8"臺灣位於東亞，是一個美麗的島嶼，擁有豐富的自然景觀與多元的文化。臺北是最大的城市，擁有許多現代化的建築與便利的交通系統。\n"
    u8"每年都有許多觀光客來到這裡，品嚐當地的美食，參觀故宮博物院與各地的廟宇。傳統的節慶活動，例如農曆新年、端午節與中秋節，\n"
    u8"都是家人團聚的重要時刻。我們應該珍惜這片土地，保護環境，讓下一代也能享受這些美好的風景。學習語言與歷史，能讓我們更了解自己的根源。\n";
// Mixes kanji with hiragana and katakana; the kana set it apart from the Chinese samples.
static const char kJapanese[] = u8"日本は東アジアに位置する島国で、四季の変化がはっきりしていることで知られています。東京は日本の首都であり、世界でも有数の大都市です。\n"
    u8"春には桜が咲き、多くの人々が公園で花見を楽しみます。夏は暑く、各地で花火大会やお祭りが開かれます。秋には紅葉が美しく、冬には北の地方で雪がたくさん降ります。\n"
    u8"日本料理は健康的であると言われ、寿司や天ぷら、ラーメンなどは海外でもとても人気があります。私は毎朝電車に乗って会社に通っています。\n";
// Hangul with ASCII spaces and punctuation: 대한민국은 takes 15 bytes here and 10 in EUC-KR.
static const char kKorean[] = u8"대한민국은 동아시아의 한반도 남쪽에 위치한 나라입니다. 수도는 서울이며, 서울은 정치와 경제, 문화의 중심지입니다.\n"
    u8"한국은 사계절이 뚜렷하여 봄에는 꽃이 피고 여름에는 덥고 비가 많이 내리며, 가을에는 단풍이 아름답고 겨울에는 눈이 내립니다.\n"
    u8"한국 음식으로는 김치와 불고기, 비빔밥 등이 유명하며 많은 외국인들이 한국 음식을 좋아합니다. 저는 주말마다 친구들과 함께 산에 올라갑니다.\n";
// Москва takes 12 bytes here and 6 in windows-1251. The ё in идёт lies outside the а to я run.
static const char kRussian[] = u8"Москва является столицей Российской Федерации и крупнейшим городом страны. Город расположен на берегах реки Москвы и известен своей богатой историей.\n"
    u8"В центре города находится Кремль и Красная площадь, которые каждый год посещают миллионы туристов со всего мира. Зимой в Москве бывает очень холодно,\n"
    u8"и часто идёт снег, а летом погода обычно тёплая и солнечная. Мы любим гулять по паркам, читать книги и встречаться с друзьями по выходным дням.\n";
// Thai puts no spaces between words, and each Thai code point takes three bytes here but one in
// TIS-620.
static const char kThai[] = u8"ประเทศไทยตั้งอยู่ในภูมิภาคเอเชียตะวันออกเฉียงใต้ มีกรุงเทพมหานครเป็นเมืองหลวงและเป็นศูนย์กลางทางเศรษฐกิจของประเทศ\n"
    u8"ประเทศไทยมีชื่อเสียงในด้านอาหารที่อร่อย วัดวาอารามที่สวยงาม และชายหาดที่งดงาม นักท่องเที่ยวจากทั่วโลกเดินทางมาเที่ยวประเทศไทยทุกปี\n"
    u8"คนไทยมีความเป็นมิตรและยิ้มแย้มแจ่มใส ฤดูร้อนในประเทศไทยอากาศร้อนมาก ส่วนฤดูฝนก็มีฝนตกเกือบทุกวัน เราชอบไปตลาดน้ำในวันหยุด\n";
// Letters such as š tell the Central European encodings apart: 0xB9 in ISO-8859-2, 0x9A in
// windows-1250.
static const char kCzech[] = u8"Praha je hlavní a zároveň největší město České republiky. Leží na řece Vltavě a je známá svými historickými památkami, mosty a kostely.\n"
    u8"Každý rok sem přijíždějí miliony turistů, kteří obdivují Pražský hrad, Karlův most a Staroměstské náměstí s orlojem. Čeština patří mezi západoslovanské jazyky\n"
    u8"a používá mnoho háčků a čárek, například v slovech říjen, příliš žluťoučký kůň úpěl ďábelské ódy. Zítra půjdeme s přáteli na výlet do hor, pokud bude hezké počasí.\n";
// Here ą is 0xB1 in ISO-8859-2 and 0xB9 in windows-1250, the byte that means š in the former.
static const char kPolish[] = u8"Warszawa jest stolicą Polski i największym miastem w kraju. Miasto leży nad Wisłą i słynie z odbudowanego Starego Miasta, które zostało wpisane na listę UNESCO.\n"
    u8"Zażółć gęślą jaźń to zdanie zawierające wszystkie polskie litery ze znakami diakrytycznymi. Jesienią liście w parkach zmieniają kolor na żółty i czerwony,\n"
    u8"a zimą często pada śnieg. Lubię spacerować po Łazienkach Królewskich i słuchać muzyki Chopina w niedzielne popołudnia, kiedy pogoda jest piękna.\n";
// Must stay pure ASCII, as one accented letter or curly quote would end what it stands for.
static const char kEnglish[] = u8"The quick brown fox jumps over the lazy dog. This is a plain ASCII text file used to check that the detector reports an ASCII compatible\n"
    u8"encoding for files that contain only seven bit characters. It has several lines, punctuation, numbers like 12345 and symbols such as #, $ and %.\n";
