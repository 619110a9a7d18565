// A message raised while a save holds the database is shown only once the transaction has
// ended, so no box waits for the user while another open copy's save would time out.
#include <QTemporaryDir>
#include <stdexcept>

#include "apoyo_core.h"
#include "core/mensajes.h"

namespace pluva::prueba {
namespace {

class MensajesRetenidos : public BaseCore {
protected:
    void SetUp() override {
        BaseCore::SetUp();
        // Each box records whether the facility database was free at the moment it showed.
        dialogos->alMostrar = [this](const MensajeRegistrado& m) {
            if (!EscrituraLibre(Db().Ruta()) || Db().Profundidad() != 0) conBloqueo << m.texto;
        };
    }
    QStringList conBloqueo;
};

TEST_F(MensajesRetenidos, SeMuestranAlTerminarLaTransaccionEnSuOrdenYConSusTextos) {
    struct Caso {
        const char* nombre;
        bool confirmar;
    } casos[] = {{"confirmada", true}, {"deshecha", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos->Limpiar();
        {
            Transaccion t(Db());
            Db().Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, 2026)");
            MostrarMensajeAdvertencia("La fecha no puede ser menor a (20/12/2026).");
            MostrarMensajeError("ACError");
            MostrarMensajeInformacion("ACGuardar");
            EXPECT_TRUE(dialogos->registro.empty());
            EXPECT_FALSE(EscrituraLibre(Db().Ruta()));  // the probe sees the lock the save holds
            if (c.confirmar) t.Confirmar();
        }
        ASSERT_EQ(dialogos->registro.size(), 3u);
        EXPECT_EQ(dialogos->Textos(), (QStringList{"La fecha no puede ser menor a (20/12/2026).",
                                                   "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.",
                                                   "Los registros se guardaron correctamente."}));
        EXPECT_EQ(dialogos->registro[0].tipo, TipoMensaje::Advertencia);
        EXPECT_EQ(dialogos->registro[1].tipo, TipoMensaje::Critico);
        EXPECT_EQ(dialogos->registro[2].tipo, TipoMensaje::Informacion);
        EXPECT_TRUE(conBloqueo.isEmpty()) << conBloqueo.join(" / ").toStdString();
        Db().Ejecutar("DELETE FROM TblGestion");
    }
    // Outside a transaction a message shows at once.
    dialogos->Limpiar();
    MostrarMensajeAdvertencia("NoReg");
    EXPECT_EQ(dialogos->Textos(), QStringList{"No hay movimientos registrados."});
}

TEST_F(MensajesRetenidos, SoloElFinDeLaTransaccionDeAfueraLosMuestra) {
    Db().Comenzar();
    MostrarMensajeAdvertencia("uno");
    {
        Transaccion dentro(Db());
        MostrarMensajeAdvertencia("dos");
        dentro.Confirmar();
    }
    {
        Transaccion dentro(Db());
        MostrarMensajeError("tres");
    }  // rolled back to its savepoint
    EXPECT_TRUE(dialogos->registro.empty());
    Db().Confirmar();
    EXPECT_EQ(dialogos->Textos(), (QStringList{"uno", "dos", "tres"}));
    EXPECT_TRUE(conBloqueo.isEmpty()) << conBloqueo.join(" / ").toStdString();
}

TEST_F(MensajesRetenidos, UnaExcepcionLosMuestraTrasDeshacerYSigueSuCamino) {
    bool llego = false;
    try {
        Transaccion t(Db());
        Db().Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, 2026)");
        MostrarMensajeError("¡Alguno de los lotes ya no tiene saldo suficiente!");
        throw std::runtime_error("falla a mitad");
    } catch (const std::runtime_error& e) {
        llego = QString::fromUtf8(e.what()) == "falla a mitad";
        EXPECT_EQ(dialogos->Textos(), QStringList{"¡Alguno de los lotes ya no tiene saldo suficiente!"});
    }
    EXPECT_TRUE(llego);
    EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblGestion").toInt(), 0);
    EXPECT_TRUE(conBloqueo.isEmpty()) << conBloqueo.join(" / ").toStdString();
}

TEST_F(MensajesRetenidos, UnaPreguntaSeHaceAlMomentoDetrasDeLoQueEsperaba) {
    dialogos->Si();
    Transaccion t(Db());
    MostrarMensajeAdvertencia("antes");
    EXPECT_TRUE(MostrarMensajePregunta("¿Desea continuar?"));
    MostrarMensajeAdvertencia("después");
    EXPECT_EQ(dialogos->Textos(), (QStringList{"antes", "¿Desea continuar?"}));
    t.Confirmar();
    EXPECT_EQ(dialogos->Textos(), (QStringList{"antes", "¿Desea continuar?", "después"}));
}

TEST_F(MensajesRetenidos, UnaTransaccionEnOtroArchivoTambienLosRetiene) {
    QTemporaryDir otra;
    ASSERT_TRUE(otra.isValid());
    const QString ruta = otra.filePath("exportado.db");
    auto archivo = std::make_unique<Conexion>(ruta, Conexion::Modo::Crear);
    archivo->EjecutarScript(
        "PRAGMA foreign_keys = ON;"
        "CREATE TABLE P (Id INTEGER PRIMARY KEY);"
        "CREATE TABLE H (PId INTEGER REFERENCES P (Id) DEFERRABLE INITIALLY DEFERRED);");
    dialogos->alMostrar = [&](const MensajeRegistrado& m) {
        if (!EscrituraLibre(ruta)) conBloqueo << m.texto;
    };

    // A COMMIT that fails (a deferred constraint) is rolled back, then the messages show,
    // then the error reaches the caller.
    {
        Transaccion t(*archivo);
        archivo->Ejecutar("INSERT INTO H (PId) VALUES (7)");
        MostrarMensajeAdvertencia("uno");
        EXPECT_THROW(t.Confirmar(), ErrorBaseDatos);
        EXPECT_EQ(dialogos->Textos(), QStringList{"uno"});
    }
    EXPECT_EQ(archivo->Escalar("SELECT count(*) FROM H").toInt(), 0);

    // Both files in a transaction: the messages wait for the last one to end.
    archivo->Comenzar();
    Db().Comenzar();
    MostrarMensajeAdvertencia("dos");
    Db().Confirmar();
    EXPECT_EQ(dialogos->Textos(), QStringList{"uno"});
    // A connection let go with its transaction open rolls it back and shows what waited.
    archivo.reset();
    EXPECT_EQ(dialogos->Textos(), (QStringList{"uno", "dos"}));
    EXPECT_TRUE(conBloqueo.isEmpty()) << conBloqueo.join(" / ").toStdString();
}

} // namespace
} // namespace pluva::prueba
