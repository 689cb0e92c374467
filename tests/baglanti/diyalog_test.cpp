// What a page asks, without the engine or a screen: the engine's dialog events and
// the <select> script's reports are played into their managers, what they ask the
// view to show is recorded instead of shown, and what they send back is compared
// with what the page must get. Also the two texts the page's questions are turned
// into: the origin a dialog names and the file patterns of an input's accept
// attribute.
#include "diyaloglar.h"
#include "kayitli_giden.h"
#include "dosya_secici.h"
#include "secim_listeleri.h"

#include <gtest/gtest.h>

namespace {

const char CERCEVE[] = "T1";

// Shows nothing: keeps what it was asked to show and the function for the answer.
class KayitliGorunum : public DiyalogDinleyicisi {
public:
    std::vector<yerel::DiyalogIstegi> gosterilenler;
    std::function<void(const yerel::DiyalogYaniti&)> yanit;
    bool varsayilanlar_acik = true;

    HWND diyalog_goster(const yerel::DiyalogIstegi& istek,
                        std::function<void(const yerel::DiyalogYaniti&)> isleyici) override
    {
        gosterilenler.push_back(istek);
        yanit = std::move(isleyici);
        return reinterpret_cast<HWND>(static_cast<INT_PTR>(gosterilenler.size() * 4));   // no real window
    }
    bool varsayilan_diyaloglar_acik() override { return varsayilanlar_acik; }
};

class DiyalogTest : public ::testing::Test {
protected:
    void ac(const char* tur, const char* mesaj = "M", const char* varsayilan = "")
    {
        diyaloglar.acildi(protokol::JavascriptDialogOpening{"http://kisi:sifre@ornek.test:8080/yol?q=1", tur,
                                                            mesaj, varsayilan});
    }
    void cevapla(bool kabul, const std::wstring& metin = L"", bool durdur = false)
    {
        auto isleyici = std::move(gorunum.yanit);
        ASSERT_TRUE(isleyici);
        isleyici(yerel::DiyalogYaniti{kabul, metin, durdur});
    }
    void yeni_belge()
    {
        protokol::Cerceve cerceve;
        cerceve.id = CERCEVE;
        diyaloglar.belge_acildi(cerceve);
    }
    // The HandleJavaScriptDialog commands, in order.
    std::vector<KayitliGiden::Komut*> yanitlar() { return giden.hepsi(protokol::HandleJavaScriptDialog::YONTEM); }
    Json son_yanit() { return yanitlar().empty() ? Json() : yanitlar().back()->parametreler; }

    KayitliGiden giden;
    KayitliGorunum gorunum;
    Diyaloglar diyaloglar{giden, gorunum, CERCEVE};
};

}  // namespace

TEST_F(DiyalogTest, SayfaCevabiBekler)
{
    ac("confirm", "Silinsin mi?");
    ASSERT_EQ(gorunum.gosterilenler.size(), 1u);
    EXPECT_EQ(gorunum.gosterilenler[0].tur, yerel::DiyalogTuru::ONAY);
    EXPECT_EQ(gorunum.gosterilenler[0].baslik, L"http://ornek.test:8080");
    EXPECT_EQ(gorunum.gosterilenler[0].mesaj, L"Silinsin mi?");
    EXPECT_TRUE(yanitlar().empty());   // nothing until the user answers
    EXPECT_TRUE(diyaloglar.acik_mi());
    cevapla(false);
    EXPECT_EQ(son_yanit(), Json({{"accept", false}, {"promptText", ""}}));
    EXPECT_FALSE(diyaloglar.acik_mi());

    ac("prompt", "Ad?", "varsayilan");
    EXPECT_EQ(gorunum.gosterilenler.back().varsayilan, L"varsayilan");
    cevapla(true, L"Korva \u00e7");
    EXPECT_EQ(son_yanit(), Json({{"accept", true}, {"promptText", "Korva \xc3\xa7"}}));
}

TEST_F(DiyalogTest, DonguUcuncudenItibarenDurdurulabilir)
{
    for (int i = 1; i <= 3; ++i) {
        ac("alert");
        ASSERT_EQ(gorunum.gosterilenler.size(), static_cast<size_t>(i));
        EXPECT_EQ(gorunum.gosterilenler.back().durdurma_kutusu, i >= 3) << "dialog " << i;
        cevapla(true, L"", i == 3);
    }
    // Stopped: answered at once as dismissed, nothing shown; a page that asks before
    // it is left may leave.
    ac("confirm");
    EXPECT_EQ(gorunum.gosterilenler.size(), 3u);
    EXPECT_EQ(son_yanit()["accept"], false);
    ac("beforeunload");
    EXPECT_EQ(son_yanit()["accept"], true);
    EXPECT_EQ(yanitlar().size(), 5u);

    // The page's next document starts afresh.
    yeni_belge();
    ac("alert");
    ASSERT_EQ(gorunum.gosterilenler.size(), 4u);
    EXPECT_FALSE(gorunum.gosterilenler.back().durdurma_kutusu);
}

TEST_F(DiyalogTest, VarsayilanlarKapaliysaHemenKapatilir)
{
    gorunum.varsayilanlar_acik = false;
    ac("prompt");
    EXPECT_EQ(son_yanit()["accept"], false);
    ac("beforeunload");
    EXPECT_EQ(son_yanit()["accept"], true);
    EXPECT_TRUE(gorunum.gosterilenler.empty());
}

TEST_F(DiyalogTest, MotorKapatinca)
{
    ac("alert");
    diyaloglar.kapat();
    EXPECT_FALSE(diyaloglar.acik_mi());
    EXPECT_TRUE(yanitlar().empty());   // the engine closed it: no answer of ours
    // A dialog that cannot be read still gets the page an answer.
    diyaloglar.okunamayan_acildi();
    EXPECT_EQ(son_yanit()["accept"], false);
}

class KayitliListe : public SecimDinleyicisi {
public:
    int gosterilen = 0;
    RECT kontrol = {};
    std::vector<yerel::SecenekSatiri> satirlar;
    int secili = -2;
    std::function<void(int)> secildi;

    HWND secim_listesi_goster(const RECT& yer, std::vector<yerel::SecenekSatiri> gelen, int isaretli,
                              std::function<void(int)> isleyici) override
    {
        ++gosterilen;
        kontrol = yer;
        satirlar = std::move(gelen);
        secili = isaretli;
        secildi = std::move(isleyici);
        return nullptr;
    }
};

TEST(SecimListesi, SecenekSayfaninDunyasindaSecilir)
{
    KayitliGiden giden;
    KayitliListe liste;
    SecimListeleri secimler(giden, liste, CERCEVE);
    YardimciBaglam yardimci(CERCEVE);
    yardimci.ekle(7);
    bool kapali = false;
    Yonlendirici yonlendirici(yardimci, kapali);
    secimler.yonlendir(yonlendirici);
    auto bildir = [&](const std::string& bilgi, const char* ad = "__korvaSecimAcildi") {
        return yonlendirici.ilet(protokol::BindingCalled::YONTEM,
                                 {{"name", ad}, {"payload", bilgi}, {"executionContextId", 7}});
    };
    EXPECT_TRUE(bildir(R"({"sira": 2, "x": 20.5, "y": 10, "w": 300, "h": 40, "secili": 1, "ogeler": [
        {"m": "Bir", "s": 0, "d": false, "g": false},
        {"m": "Grup", "s": -1, "d": false, "g": false},
        {"m": "Iki", "s": 1, "d": true, "g": true},
        {"m": "Uc", "s": 2, "d": false, "g": true}]})"));
    ASSERT_EQ(liste.gosterilen, 1);
    EXPECT_EQ(liste.kontrol.left, 20);
    EXPECT_EQ(liste.kontrol.right, 320);
    EXPECT_EQ(liste.kontrol.bottom, 50);
    EXPECT_EQ(liste.secili, 1);
    ASSERT_EQ(liste.satirlar.size(), 4u);
    EXPECT_EQ(liste.satirlar[1].secenek, -1);
    EXPECT_TRUE(liste.satirlar[2].devre_disi);
    EXPECT_TRUE(liste.satirlar[3].grupta);

    // Left as it was: nothing goes to the page. Chosen: the option goes to the
    // control of this opening, in the world that reported it.
    liste.secildi(-1);
    EXPECT_TRUE(giden.hepsi(protokol::Evaluate::YONTEM).empty());
    ASSERT_TRUE(bildir(R"({"sira": 3, "ogeler": [{"m": "Bir", "s": 0}]})"));
    liste.secildi(2);
    ASSERT_EQ(giden.hepsi(protokol::Evaluate::YONTEM).size(), 1u);
    EXPECT_EQ(giden.hepsi(protokol::Evaluate::YONTEM)[0]->parametreler["expression"], "__korvaSecimYap(3, 2)");
    EXPECT_EQ(giden.hepsi(protokol::Evaluate::YONTEM)[0]->parametreler["contextId"], 7);

    // A report of another shape shows nothing; other bindings are not its own.
    EXPECT_TRUE(bildir("{\"sira\": \"2\", \"ogeler\": []}"));
    EXPECT_TRUE(bildir("[1"));
    EXPECT_EQ(liste.gosterilen, 2);
    EXPECT_FALSE(bildir("x", "__korvaBaslik"));
}

TEST(SayfaSorulari, KaynakVeDesenler)
{
    EXPECT_EQ(adresin_kaynagi(L"https://ornek.test/a/b#c"), L"https://ornek.test");
    EXPECT_EQ(adresin_kaynagi(L"file:///C:/sayfa.html"), L"file:///C:/sayfa.html");
    EXPECT_EQ(adresin_kaynagi(L"about:blank"), L"about:blank");
    EXPECT_EQ(adresin_kaynagi(std::wstring(300, L'a')).size(), 200u);

    EXPECT_EQ(kabul_desenleri(" .TXT , .pdf"), L"*.txt;*.pdf");
    EXPECT_EQ(kabul_desenleri("image/jpeg,application/x-bilinmez,.a;b,."), L"*.jpg;*.jpeg");
    EXPECT_EQ(kabul_desenleri(""), L"");
}
