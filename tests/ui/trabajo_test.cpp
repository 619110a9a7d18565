// The error policy: data work under Trabajo, the busy guard, typed handlers, and the last
// resort for what escapes a handler; Enter and the grid's consumed keys.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/conexion.h"
#include "core/filtros.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "support/base_prueba.h"
#include "ui/controles.h"
#include "ui/trabajo.h"

namespace pluva::prueba {
namespace {

const QString kACError = TextoMensaje(QStringLiteral("ACError"));

class TrabajoPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        CerrarConexion();
        caja = new QLineEdit(&ventana);
        ventana.show();
    }
    QWidget ventana;
    QLineEdit* caja = nullptr;
};

TEST_F(TrabajoPrueba, ElTrabajoCorreConLaVentanaOcupadaYCierraLaConexion) {
    bool ocupada = false;
    const bool hecho = Trabajo(&ventana).Ocupado().Ejecutar([&](Conexion& db) {
        ocupada = !ventana.isEnabled() && ventana.cursor().shape() == Qt::WaitCursor;
        db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (9, 'X')"));
    });
    EXPECT_TRUE(hecho);
    EXPECT_TRUE(ocupada);
    EXPECT_TRUE(ventana.isEnabled());
    EXPECT_FALSE(ConexionAbierta());
    EXPECT_TRUE(dialogos->registro.empty());

    // A connection the caller opened stays open.
    AbrirConexion();
    EXPECT_TRUE(Trabajo().Ejecutar([](Conexion&) {}));
    EXPECT_TRUE(ConexionAbierta());
}

TEST_F(TrabajoPrueba, CadaErrorTieneSuManejoYNadaSaleDelTrabajo) {
    struct Caso {
        const char* nombre;
        std::function<void()> lanzar;
        bool conManejadores;
        QString mensaje;
        ColorVB colorCaja;
    };
    const std::vector<Caso> casos = {
        {"duplicado con aviso", [] { throw ErrorDuplicado(QStringLiteral("repetido")); }, true,
         QStringLiteral("Este registro ya existe."), ColorRojo},
        {"duplicado sin manejador", [] { throw ErrorDuplicado(QStringLiteral("repetido")); }, false, kACError, ColorBlanco},
        {"base de datos", [] { throw ErrorBaseDatos(QStringLiteral("disco lleno")); }, false, kACError, ColorBlanco},
        {"base de datos con manejador", [] { throw ErrorBaseDatos(QStringLiteral("disco lleno")); }, true,
         QStringLiteral("otro: disco lleno"), ColorBlanco},
        {"otra excepción", [] { throw std::out_of_range("celda"); }, true, kACError, ColorBlanco},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos->Limpiar();
        FijarColorFondo(caja, ColorBlanco);
        Trabajo t(&ventana);
        t.Ocupado();
        if (c.conManejadores) {
            t.SiDuplicado(QStringLiteral("Este registro ya existe."), caja);
            t.SiError([](const ErrorBaseDatos& e) { MostrarMensajeAdvertencia(QStringLiteral("otro: ") + e.Mensaje()); });
        }
        EXPECT_FALSE(t.Ejecutar([&](Conexion&) { c.lanzar(); }));
        EXPECT_EQ(dialogos->Textos(), QStringList{c.mensaje});
        EXPECT_EQ(ColorFondo(caja), c.colorCaja);
        EXPECT_TRUE(ventana.isEnabled());
        EXPECT_NE(ventana.cursor().shape(), Qt::WaitCursor);
        EXPECT_FALSE(ConexionAbierta());
    }
}

// A refusal thrown from inside a save: the save rolls back whole, then the window shows the
// refusal's text in the box of its kind and focuses the control its field names.
TEST_F(TrabajoPrueba, UnRechazoSeMuestraTrasLaTransaccionConSuTipoYSuCampo) {
    caja->setObjectName(QStringLiteral("TxtDoc"));
    auto* otra = new QLineEdit(&ventana);
    otra->show();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&ventana);
    QT_WARNING_POP
    struct Caso {
        Rechazo rechazo;
        TipoMensaje tipo;
        QString texto;
        QWidget* foco;
    };
    const std::vector<Caso> casos = {
        {Rechazo(QStringLiteral("Este documento ya fue registrado."), TipoRechazo::Advertencia, QStringLiteral("TxtDoc")),
         TipoMensaje::Advertencia, QStringLiteral("Este documento ya fue registrado."), caja},
        {Rechazo::ErrorSistema(), TipoMensaje::Critico, kACError, nullptr},
        {Rechazo(QStringLiteral("Nada que guardar."), TipoRechazo::Informacion, QStringLiteral("NoExiste")),
         TipoMensaje::Informacion, QStringLiteral("Nada que guardar."), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        dialogos->Limpiar();
        otra->setFocus();
        const bool hecho = Trabajo(&ventana).Ocupado().Ejecutar([&](Conexion& db) {
            Transaccion t(db);
            db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (9, 'X')"));
            LanzarSiRechazo(c.rechazo);
            t.Confirmar();
        });
        EXPECT_FALSE(hecho);
        ASSERT_EQ(dialogos->registro.size(), 1u);
        EXPECT_EQ(dialogos->registro[0].tipo, c.tipo);
        EXPECT_EQ(dialogos->registro[0].texto, c.texto);
        if (c.foco) EXPECT_EQ(QApplication::focusWidget(), c.foco);
        else EXPECT_NE(QApplication::focusWidget(), caja);  // no field: nothing is focused for it
        EXPECT_TRUE(ventana.isEnabled());
        EXPECT_FALSE(ConexionAbierta());
        EXPECT_TRUE(AbrirConexion().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblCargos WHERE CarId = 9")).toInt() == 0);
        CerrarConexion();
    }
    // A handler of its own instead of the box; a check's answer shown by the window.
    dialogos->Limpiar();
    QString visto;
    EXPECT_FALSE(Trabajo(&ventana)
                     .SiRechazo([&](const Rechazo& r) { visto = r.Mensaje(); })
                     .Ejecutar([](Conexion&) { throw Rechazo(QStringLiteral("no")); }));
    EXPECT_EQ(visto, QStringLiteral("no"));
    EXPECT_TRUE(dialogos->registro.empty());
    EXPECT_FALSE(MostrarSiRechazo(std::nullopt, &ventana));
    EXPECT_TRUE(MostrarSiRechazo(Rechazo(QStringLiteral("Revisar."), TipoRechazo::Advertencia, QStringLiteral("TxtDoc")),
                                 &ventana));
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Revisar.")});
    EXPECT_EQ(QApplication::focusWidget(), caja);
}

// A refusal that escapes a slot outside any Trabajo still says its own text.
TEST_F(TrabajoPrueba, UnRechazoFueraDeUnTrabajoDiceSuTexto) {
    auto* boton = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
    QObject::connect(boton, &QPushButton::clicked, [] { throw Rechazo(QStringLiteral("No corresponde."), TipoRechazo::Error); });
    boton->show();
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_EQ(dialogos->registro[0].tipo, TipoMensaje::Critico);
    EXPECT_EQ(dialogos->registro[0].texto, QStringLiteral("No corresponde."));
}

TEST_F(TrabajoPrueba, UnaBaseQueNoAbreNoDiceNadaMas) {
    QFile::remove(Ruta(QStringLiteral("bdPluva.mdb")));
    // No exit copy to offer: the user reads why once, and nothing else.
    EXPECT_FALSE(Trabajo(&ventana).Ocupado().Ejecutar([](Conexion&) { ADD_FAILURE() << "no debía correr"; }));
    EXPECT_TRUE(escritorio->terminado);
    EXPECT_FALSE(dialogos->Dijo(kACError));
    EXPECT_EQ(dialogos->registro.size(), 1u);
    EXPECT_TRUE(ventana.isEnabled());
}

// An error raised inside a slot, outside any Trabajo: the message, and the program goes on.
TEST_F(TrabajoPrueba, UnErrorDentroDeUnSlotMuestraElMensajeYElProgramaSigue) {
    auto* boton = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
    int pulsado = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] {
        ++pulsado;
        AbrirConexion().Ejecutar(QStringLiteral("INSERT INTO TablaQueNoExiste VALUES (1)"));
    });
    boton->show();
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(dialogos->Textos(), QStringList{kACError});
    EXPECT_FALSE(ConexionAbierta());
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(pulsado, 2);
    EXPECT_EQ(dialogos->Textos(), (QStringList{kACError, kACError}));
}

// Enter moves the focus along the fields even through their key filters, and presses a
// focused button.
TEST_F(TrabajoPrueba, EnterPasaAlSiguienteCampoYPulsaElBotonConFoco) {
    auto* otra = new QLineEdit(&ventana);
    auto* boton = CrearBoton(&ventana, "CmdAceptar", QStringLiteral("&Aceptar"));
    otra->show();
    boton->show();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&ventana);
    QT_WARNING_POP
    InstalarCadenaFoco({caja, otra}, boton);
    InstalarFoco(boton);
    InstalarFiltro(caja, FiltrarLetras, true);  // the filter is installed after the focus handling
    InstalarFiltro(otra, FiltrarLetras, true);
    int pulsado = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsado; });
    caja->setFocus();
    QTest::keyClicks(ventana.focusWidget(), QStringLiteral("villa"));
    QTest::keyClick(ventana.focusWidget(), Qt::Key_Return);
    QTest::keyClicks(ventana.focusWidget(), QStringLiteral("zzz"));
    EXPECT_EQ(caja->text(), QStringLiteral("VILLA"));
    EXPECT_EQ(otra->text(), QStringLiteral("ZZZ"));
    QTest::keyClick(ventana.focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(ventana.focusWidget(), boton);
    EXPECT_EQ(ColorFondo(boton), ColorAmarillo);
    QTest::keyClick(ventana.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pulsado, 1);
    boton->setEnabled(false);
    QTest::keyClick(boton, Qt::Key_Return);
    EXPECT_EQ(pulsado, 1);
}

// A key the window handles is consumed: Enter on the grid accepts once, the dialog's
// default button does not follow it.
TEST_F(TrabajoPrueba, UnaTeclaConsumidaNoSigueSuCaminoEnLaGrilla) {
    QDialog dialogo;
    auto* grilla = CrearGrilla(&dialogo, "VfxLis");
    auto* aceptar = CrearBoton(&dialogo, "CmdAceptar", QStringLiteral("&Aceptar"));
    auto* l = new QVBoxLayout(&dialogo);
    l->addWidget(grilla);
    l->addWidget(aceptar);
    aceptar->setDefault(true);
    grilla->SetRows(3);
    int porBoton = 0, porGrilla = 0;
    bool consumir = true;
    QObject::connect(aceptar, &QPushButton::clicked, [&] { ++porBoton; });
    QObject::connect(grilla, &Grilla::TeclaPresionada, [&](int tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Return) return;
        ++porGrilla;
        if (consumir) grilla->ConsumirTecla();
    });
    dialogo.show();
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_Return);
    EXPECT_EQ(porGrilla, 1);
    EXPECT_EQ(porBoton, 0);
    consumir = false;  // not consumed: the dialog's default button takes it too
    QTest::keyClick(grilla, Qt::Key_Return);
    EXPECT_EQ(porGrilla, 2);
    EXPECT_EQ(porBoton, 1);
}

} // namespace
} // namespace pluva::prueba
