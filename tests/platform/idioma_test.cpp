// Qt's own texts in Spanish once the program installs Qt's translations: the Yes/No
// buttons of a question box, the file chooser and the print preview's toolbar.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

#include "platform/dialogos.h"
#include "platform/idioma.h"

using namespace pluva;

namespace {

class Idioma : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InstalarTraduccionesQt()) << "Qt's Spanish translations are missing"; }
    void TearDown() override { QuitarTraduccionesQt(); }
};

TEST_F(Idioma, LaCajaDePreguntaDiceSiYNo) {
    std::unique_ptr<QMessageBox> caja(CrearCajaMensaje(TipoMensaje::Pregunta, QStringLiteral("¿Desea continuar?"), true));
    ASSERT_NE(caja->button(QMessageBox::Yes), nullptr);
    ASSERT_NE(caja->button(QMessageBox::No), nullptr);
    EXPECT_EQ(caja->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sí"));
    EXPECT_EQ(caja->button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
    EXPECT_EQ(caja->defaultButton(), caja->button(QMessageBox::Yes));
    EXPECT_EQ(caja->windowTitle(), "PLUVA");
    std::unique_ptr<QMessageBox> aviso(CrearCajaMensaje(TipoMensaje::Advertencia, QStringLiteral("Aviso"), false));
    EXPECT_EQ(aviso->button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));

    // Without the translations the same box would speak English.
    QuitarTraduccionesQt();
    std::unique_ptr<QMessageBox> ingles(CrearCajaMensaje(TipoMensaje::Pregunta, QStringLiteral("?"), true));
    EXPECT_EQ(ingles->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Yes"));
}

TEST_F(Idioma, ElSelectorDeArchivosYLaVistaPreviaHablanEspanol) {
    QFileDialog selector;
    selector.setOption(QFileDialog::DontUseNativeDialog);
    selector.setAcceptMode(QFileDialog::AcceptSave);
    auto* botones = selector.findChild<QDialogButtonBox*>();
    ASSERT_NE(botones, nullptr);
    QStringList textos;
    for (QAbstractButton* b : botones->buttons()) textos << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(textos.contains(QStringLiteral("Guardar"))) << textos.join(',').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(',').toStdString();
    // The file's name and kind as the program's users say them; the kinds of the list too.
    QStringList etiquetas;
    for (const QLabel* l : selector.findChildren<QLabel*>()) etiquetas << l->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(etiquetas.contains(QStringLiteral("Nombre de archivo:"))) << etiquetas.join(',').toStdString();
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Carpeta"));
    // Months in Spanish, numbers with the decimal point.
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("diciembre"));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(QLocale().toString(3.06), QStringLiteral("3.06"));

    auto accionesVista = [] {
        QPrinter impresora;
        QPrintPreviewDialog vista(&impresora);
        QStringList acciones;
        for (QAction* a : vista.findChildren<QAction*>())
            if (!a->text().isEmpty()) acciones << a->text();
        return acciones;
    };
    const QStringList ingles = {"Next page", "Previous page", "Print", "Landscape", "Portrait", "Zoom in"};
    const QStringList acciones = accionesVista();
    ASSERT_FALSE(acciones.isEmpty());
    for (const QString& a : ingles) EXPECT_FALSE(acciones.contains(a)) << a.toStdString() << ": " << acciones.join(',').toStdString();
    // The same toolbar without the translations: every one of those English texts.
    QuitarTraduccionesQt();
    const QStringList sin = accionesVista();
    for (const QString& a : ingles) EXPECT_TRUE(sin.contains(a)) << a.toStdString();
}

} // namespace
