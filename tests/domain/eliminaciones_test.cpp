// Deleting the newest stock document and distributions to kits: what each kind empties,
// and the refusals that leave everything written as it was.
#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/eliminaciones.h"
#include "support/base_prueba.h"
#include "support/generador.h"

// Lets GoogleTest print QString values, quoted, in failure messages.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace pluva::prueba {
namespace {

enum class Clase { Entrada, Positivo, Salida, Negativo };

class Eliminaciones : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        // The open period, the user, the movement kinds that Documento uses (10, 21, 30, 40) and
        // the inventory kind 20 used later are all set before any document is built.
        GestionActual = 2026;
        UsuarioActual = 7;
        InsertarGestion(Db(), 1, 2026, 1);
        InsertarSuministro(Db(), 1, 1, QStringLiteral("M001"), QStringLiteral("1"));
        InsertarLote(Db(), 11, QStringLiteral("L1"), QDate(2027, 5, 31), QStringLiteral("1"));
        for (auto [id, nombre] : {std::pair{10, "ENTRADA"}, std::pair{21, "DONACION"}, std::pair{30, "RECETA"},
                                  std::pair{40, "VENCIMIENTO"}, std::pair{20, "INVENTARIO"}})
            Db().Insertar(QStringLiteral("TblMovimientos"), {{QStringLiteral("MvsId"), id},
                                                             {QStringLiteral("MvsTip"), QString::fromLatin1(nombre)},
                                                             {QStringLiteral("MvsSgs"), QStringLiteral("X")},
                                                             {QStringLiteral("ClaNro"), 1},
                                                             {QStringLiteral("MvsCla"), QStringLiteral("C")},
                                                             {QStringLiteral("NomNro"), 0},
                                                             {QStringLiteral("MvsNom"), QString::fromLatin1(nombre)}});
    }

    // Returns the next free id as the column's maximum plus one, or 1 on an empty table. The table
    // and column are formatted into the SQL text, so callers pass fixed names only.
    int Siguiente(const char* tabla, const char* id) {
        return Db().Escalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(QString::fromLatin1(id),
                                                                                            QString::fromLatin1(tabla)))
            .toInt();
    }

    // A document of the kind, dated `fecha`, with two ledger rows and the rows that hang from it.
    int Documento(Clase clase, int cantidad = 5, const QDate& fecha = QDate(2026, 12, 3)) {
        // Static, so document ids keep rising from 101 across every test run in the same process;
        // tests compare against the returned id, never a fixed one.
        static int siguienteId = 100;
        const int id = ++siguienteId;
        // Two ledger rows share the document's id, so each deletion has to remove both.
        for (int i = 0; i < 2; ++i) {
            MovimientoPrueba m;
            m.movId = Siguiente("TblMovimiento", "MovId");
            m.selId = 1;
            m.lotId = 11;
            m.fecha = fecha;
            m.docId = id;
            switch (clase) {
            case Clase::Entrada: m.ent = cantidad; m.mvsId = 10; break;
            case Clase::Positivo: m.pos = cantidad; m.mvsId = 21; break;
            case Clase::Salida: m.sal = cantidad; m.mvsId = 30; break;
            case Clase::Negativo: m.neg = cantidad; m.mvsId = 40; break;
            }
            InsertarMovimiento(Db(), m);
        }
        // An output also gets a prescriber link, a diagnosis link and a kit row, and a negative
        // adjustment gets a kit row. Entries and positive adjustments get only their header.
        switch (clase) {
        case Clase::Entrada:
            Db().Insertar(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), id}, {QStringLiteral("EntDoc"), QStringLiteral("E1")}});
            break;
        case Clase::Positivo:
            Db().Insertar(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), id}, {QStringLiteral("PosDoc"), QStringLiteral("P1")}});
            break;
        case Clase::Salida:
            Db().Insertar(QStringLiteral("TblSalidas"), {{QStringLiteral("SalId"), id}, {QStringLiteral("SalDoc"), QStringLiteral("S1")}});
            Db().Insertar(QStringLiteral("TblRelSalPre"), {{QStringLiteral("SalId"), id}, {QStringLiteral("PreId"), 1}});
            Db().Insertar(QStringLiteral("TblRelSalDia"), {{QStringLiteral("SalId"), id}, {QStringLiteral("DiaId"), 1}});
            KitRow(QStringLiteral("SalId"), id);
            break;
        case Clase::Negativo:
            Db().Insertar(QStringLiteral("TblNegativos"), {{QStringLiteral("NegId"), id}});
            KitRow(QStringLiteral("NegId"), id);
            break;
        }
        return id;
    }

    // The kit row is inserted first and then pointed at the document by an UPDATE of the given
    // column, so either SalId or NegId can be set through one helper.
    void KitRow(const QString& columna, int id) {
        MovimientoBotiquinPrueba b;
        b.mvbId = Siguiente("TblMovimientoBot", "MvbId");
        b.selId = 1;
        b.sal = 1;
        InsertarMovimientoBotiquin(Db(), b);
        Db().Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET %1 = ?1 WHERE MvbId = ?2").arg(columna), {id, b.mvbId});
    }

    qint64 Contar(const QString& sql, const QVariantList& p = {}) { return Db().Escalar(sql, p).toLongLong(); }

    // Turns a refusal into its message and success into an empty string; any other exception, such
    // as ErrorBaseDatos, passes through to the test.
    QString Eliminar(const DocumentoEliminable& d) {
        try {
            EliminarDocumento(Db(), d);
        } catch (const Rechazo& r) {
            return r.Mensaje();
        }
        return QString();
    }

    // Dumps every row of the tables a deletion can touch, ordered by their first column, with
    // cells joined by '|' and one line per table. Two equal snapshots therefore show that none of
    // these tables changed.
    QString Foto() {
        QString s;
        for (const char* t : {"TblMovimiento", "TblMovimientoBot", "TblEntradas", "TblPositivos", "TblSalidas", "TblNegativos",
                              "TblRelSalPre", "TblRelSalDia", "TblLotes", "TblModificaciones", "TblBotiquin", "TblDistribucion",
                              "TblDistribuciones"}) {
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
            while (q.Siguiente())
                for (int i = 0; i < q.Columnas(); ++i) s += q.Texto(i) + QLatin1Char('|');
            s += QLatin1Char('\n');
        }
        return s;
    }
};

// For each kind in turn, a newer document is added and deleted. Its rows must then be gone from
// every listed table, and one audit row must record it.
TEST_F(Eliminaciones, CadaClaseVaciaSusTablas) {
    struct {
        Clase clase;
        const char* columna;
        std::vector<const char*> tablas;  // "Tabla.Columna" emptied of the document's rows
        const char* auditoria;
    } casos[] = {
        {Clase::Entrada, "EntId", {"TblMovimiento.EntId", "TblEntradas.EntId"}, "Entradas"},
        {Clase::Positivo, "PosId", {"TblMovimiento.PosId", "TblPositivos.PosId"}, "Ajustes Positivos"},
        {Clase::Salida, "SalId",
         {"TblMovimiento.SalId", "TblMovimientoBot.SalId", "TblRelSalPre.SalId", "TblRelSalDia.SalId", "TblSalidas.SalId"},
         "Salidas (Recetario/Recibo)"},
        {Clase::Negativo, "NegId", {"TblMovimiento.NegId", "TblMovimientoBot.NegId", "TblNegativos.NegId"}, "Ajustes Negativos"},
    };
    // This entry, dated 02/11, stays throughout. Each new document, dated 03/12, is then the
    // newest, and the list always holds exactly these two.
    const int base = Documento(Clase::Entrada, 50, QDate(2026, 11, 2));
    int auditorias = 0;
    for (const auto& c : casos) {
        const int id = Documento(c.clase);
        const auto lista = ListarDocumentosEliminables(Db());
        ASSERT_EQ(lista.size(), 2u);
        // The list puts the newest document first.
        ASSERT_EQ(lista.front().Id(), id);
        EXPECT_EQ(Eliminar(lista.front()), QString()) << c.columna;
        for (const char* t : c.tablas) {
            const QStringList partes = QString::fromLatin1(t).split(QLatin1Char('.'));
            EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?1").arg(partes[0], partes[1]), {id}), 0) << t;
        }
        ++auditorias;
        // The newest audit row names the kind, the kind of change and the document id.
        Consulta q = Db().Consultar(QStringLiteral("SELECT ModNom, ModTip, ModNro FROM TblModificaciones ORDER BY ModId DESC"));
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(q.Texto(0), QString::fromUtf8(c.auditoria));
        EXPECT_EQ(q.Texto(1), QStringLiteral("Eliminación"));
        EXPECT_EQ(q.Entero(2), id);
    }
    // Exactly one audit row per deletion.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")), auditorias);
    // The older entry keeps both its ledger rows.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento WHERE EntId = ?1"), {base}), 2);
}

// The stages pass in order, each kind's block at its own stage (seen on the transaction's
// connection), the whole committed by the last; a refusal hears none.
TEST_F(Eliminaciones, LasEtapasPasanEnOrden) {
    struct {
        Clase clase;
        const char* cabecera;  // "Tabla.Columna" of the header
        int etapa;             // the stage from which it is gone
    } casos[] = {
        {Clase::Entrada, "TblEntradas.EntId", EtapaEntradas},
        {Clase::Positivo, "TblPositivos.PosId", EtapaPositivos},
        {Clase::Salida, "TblSalidas.SalId", EtapaSalidas},
        {Clase::Negativo, "TblNegativos.NegId", EtapaNegativos},
    };
    Documento(Clase::Entrada, 50, QDate(2026, 11, 2));
    for (const auto& c : casos) {
        const int id = Documento(c.clase);
        const QStringList partes = QString::fromLatin1(c.cabecera).split(QLatin1Char('.'));
        const QString cabecera = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?1").arg(partes[0], partes[1]);
        std::vector<int> etapas;
        std::vector<qint64> cabeceras;  // the header's rows as each stage passes
        qint64 auditoriasOtra = -1;     // audit rows another connection sees at the last stage
        // The callback records each stage it hears and, at that moment, how many header rows the
        // transaction's connection still sees.
        EliminarDocumento(Db(), ListarDocumentosEliminables(Db()).front(), [&](int etapa) {
            etapas.push_back(etapa);
            cabeceras.push_back(Contar(cabecera, {id}));
            if (etapa == EtapaRegistro) {
                // A separate connection on the same file sees only committed rows, so finding the
                // audit row from it at EtapaRegistro shows the deletion is already committed by
                // then.
                Conexion otra(Db().Ruta());
                auditoriasOtra = otra.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones WHERE ModNro = ?1"),
                                              {QString::number(id)})
                                     .toLongLong();
            }
        });
        // All six stages are heard for every kind, in order.
        EXPECT_EQ(etapas, (std::vector<int>{1, 2, 3, 4, 5, 6})) << c.cabecera;
        for (size_t i = 0; i < cabeceras.size(); ++i)
            EXPECT_EQ(cabeceras[i], static_cast<int>(i) + 1 >= c.etapa ? 0 : 1) << c.cabecera << " etapa " << i + 1;
        EXPECT_EQ(auditoriasOtra, 1) << c.cabecera;
    }
    // Refused (an older document): no stage.
    Documento(Clase::Entrada);
    std::vector<int> etapas;
    EXPECT_THROW(EliminarDocumento(Db(), ListarDocumentosEliminables(Db()).back(), [&](int e) { etapas.push_back(e); }), Rechazo);
    EXPECT_TRUE(etapas.empty());
}

TEST_F(Eliminaciones, RechazosQueNoEscribenNada) {
    // An entry dated 02/11 and an output dated 03/11, both in November; the list shows them newest
    // first.
    Documento(Clase::Entrada, 50, QDate(2026, 11, 2));
    Documento(Clase::Salida, 1, QDate(2026, 11, 3));
    auto lista = ListarDocumentosEliminables(Db());
    ASSERT_EQ(lista.size(), 2u);
    const QString antes = Foto();

    // An older document.
    EXPECT_EQ(Eliminar(lista[1]), QStringLiteral("No se puede eliminar movimientos intermendios."));
    EXPECT_EQ(Foto(), antes);

    // The month's IMM, then its REPES, saved by another connection after the list was read.
    {
        Conexion otra(Db().Ruta());
        // A November IMM, written through another connection after the list was read, still blocks
        // the deletion. The check reads the database at deletion time, and the message names the
        // document's month.
        InsertarImm(otra, 1, 11, 1);
    }
    EXPECT_EQ(Eliminar(lista[0]), QStringLiteral("Antes de eliminar el movimiento debe eliminar el (IMM) de noviembre."));
    Db().Ejecutar(QStringLiteral("DELETE FROM TblIMMs"));
    // With the IMM gone, a November FOPO row blocks with the REPES message instead.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblFOPOs (FOPOId, FOPONro, FOPOMes, GesId) VALUES (1, 11, 'NOVIEMBRE', 1)"));
    EXPECT_EQ(Eliminar(lista[0]), QStringLiteral("Antes de eliminar el movimiento debe eliminar el (REPES) de noviembre."));
    Db().Ejecutar(QStringLiteral("DELETE FROM TblFOPOs"));
    EXPECT_EQ(Foto(), antes);

    // A newer document saved by another connection after the list was read.
    {
        Conexion otra(Db().Ruta());
        MovimientoPrueba m;
        m.movId = 999;
        m.selId = 1;
        m.lotId = 11;
        m.ent = 1;
        m.mvsId = 10;
        m.docId = 999;
        m.fecha = QDate(2026, 12, 4);
        // A newer entry from another connection means the listed document is no longer the newest,
        // so it is refused even though the list said it was.
        InsertarMovimiento(otra, m);
    }
    const QString conNuevo = Foto();
    EXPECT_EQ(Eliminar(lista[0]), QStringLiteral("No se puede eliminar movimientos intermendios."));
    EXPECT_EQ(Foto(), conNuevo);
    // An initial inventory row recorded after it does not count.
    Db().Ejecutar(QStringLiteral("DELETE FROM TblMovimiento WHERE MovId = 999"));
    // A row of inventory kind 20 dated after the document does not count as a newer document, so
    // the deletion goes through.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                                 "MovEnt, MovPos, MovSal, MovNeg, LotId, MovFch) VALUES (998, 20, 1, 1, 0, 0, 77, 0, 0, 0, 3, 0, 0, "
                                 "11, '2026-12-05')"));
    EXPECT_EQ(Eliminar(lista[0]), QString());
}

TEST_F(Eliminaciones, UnaEntradaCuyoLoteTieneUnBotiquinNoSeElimina) {
    // Ten units enter lot 11 in two rows of 5, and 4 of them are then put in a kit.
    Documento(Clase::Entrada, 5);
    MovimientoBotiquinPrueba b;
    b.mvbId = 1;
    b.selId = 1;
    b.lotId = 11;
    b.bot = 4;
    InsertarMovimientoBotiquin(Db(), b);
    const QString antes = Foto();
    const auto lista = ListarDocumentosEliminables(Db());
    ASSERT_EQ(lista.size(), 1u);
    // Removing the entry would leave the lot at 0, below the 4 in the kit, so the refusal names
    // the lot and writes nothing.
    EXPECT_EQ(Eliminar(lista[0]), QStringLiteral("No se puede eliminar el movimiento: el lote (L1) quedaría con saldo negativo "
                                                 "o menor a lo distribuido a los botiquines."));
    EXPECT_EQ(Foto(), antes);
    // Without the kit: the output goes first, then the entry, and the lot turns inactive.
    Db().Ejecutar(QStringLiteral("DELETE FROM TblMovimientoBot"));
    Documento(Clase::Salida, 2);
    // The new output's kit row is removed at once, so only the lot balance matters.
    Db().Ejecutar(QStringLiteral("DELETE FROM TblMovimientoBot"));
    const auto lista2 = ListarDocumentosEliminables(Db());
    EXPECT_EQ(Eliminar(lista2[0]), QString());  // the output goes; the entry's lot is still above zero
    // The entry, now the newest, goes next.
    EXPECT_EQ(Eliminar(ListarDocumentosEliminables(Db())[0]), QString());
    // LotAct reads 0 once the entry is gone.
    EXPECT_EQ(Contar(QStringLiteral("SELECT LotAct FROM TblLotes WHERE LotId = 11")), 0);
}

TEST_F(Eliminaciones, UnFalloAntesDeLaAuditoriaNoEliminaNada) {
    Documento(Clase::Entrada, 50, QDate(2026, 11, 2));
    Documento(Clase::Salida, 1, QDate(2026, 12, 3));
    // A temporary trigger, living on this connection only, aborts every insert into
    // TblModificaciones, so the audit step fails after the earlier deletes have run.
    Db().Ejecutar(QStringLiteral("CREATE TEMP TRIGGER FallaAuditoria BEFORE INSERT ON TblModificaciones "
                                 "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    const QString antes = Foto();
    // The database error passes through as ErrorBaseDatos, not as a refusal, and the unchanged
    // snapshot shows the earlier deletes were rolled back.
    EXPECT_THROW(EliminarDocumento(Db(), ListarDocumentosEliminables(Db()).front()), ErrorBaseDatos);
    EXPECT_EQ(Foto(), antes);
}

// Adds a kit and a representative, and builds variable-balance distributions as TblBotiquin
// headers with kit rows.
class Distribuciones : public Eliminaciones {
protected:
    void SetUp() override {
        Eliminaciones::SetUp();
        Db().Ejecutar(QStringLiteral("INSERT INTO TblBotiquines (BqsId, BqsNom, BqsSgs, BqsAct) VALUES (1, 'POSTA', 'P', 1)"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm) VALUES (2, 'ROSA', 'M', 'Q')"));
    }
    void Variable(int botId, const QDate& fecha) {
        // The header for botId is inserted only once, so later calls add further rows of 3 units
        // to the same distribution.
        if (!Contar(QStringLiteral("SELECT COUNT(*) FROM TblBotiquin WHERE BotId = ?1"), {botId}))
            Db().Insertar(QStringLiteral("TblBotiquin"), {{QStringLiteral("BotId"), botId}, {QStringLiteral("BqsId"), 1},
                                                           {QStringLiteral("RepId"), 2}, {QStringLiteral("ObsId"), 0}});
        MovimientoBotiquinPrueba b;
        b.mvbId = Siguiente("TblMovimientoBot", "MvbId");
        b.selId = 1;
        b.botId = botId;
        b.bot = 3;
        b.fecha = fecha;
        InsertarMovimientoBotiquin(Db(), b);
    }
};

TEST_F(Distribuciones, UnaDistribucionEnDosFilasSeEliminaUnaVez) {
    Variable(1, QDate(2026, 11, 1));
    Variable(2, QDate(2026, 11, 5));
    Variable(2, QDate(2026, 11, 6));
    // The list holds one entry per kit row, newest first, so distribution 2 appears twice at the
    // top.
    auto lista = ListarDistribucionesVariables(Db());
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].id, 2);
    EXPECT_EQ(lista[1].id, 2);
    // The representative's name joins RepNom, RepApe and RepApm with spaces.
    EXPECT_EQ(lista[0].representante, QStringLiteral("ROSA M Q"));

    // The older one has later kit rows.
    const QString antes = Foto();
    // Distribution 1 is refused because distribution 2's kit rows are later, and nothing is
    // written.
    EXPECT_THROW(EliminarDistribucionVariable(Db(), 1), Rechazo);
    EXPECT_EQ(Foto(), antes);

    // Both of distribution 2's rows go in one deletion.
    EliminarDistribucionVariable(Db(), 2);
    EXPECT_EQ(ListarDistribucionesVariables(Db()).size(), 1u);
    // The second row that showed it deletes nothing more and writes no second audit row.
    try {
        EliminarDistribucionVariable(Db(), 2);
        ADD_FAILURE();
    } catch (const Rechazo& r) {
        // The refusal names the distribution by its number.
        EXPECT_EQ(r.Mensaje(), QStringLiteral("La distribución interna (saldo variable) Nº: 2 ya fue eliminada."));
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones WHERE ModNom = 'Distribución (Saldo Variable)' "
                                    "AND ModNro = 2")),
              1);
    // Now the first one holds the newest kit rows.
    EliminarDistribucionVariable(Db(), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblMovimientoBot")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblBotiquin")), 0);
}

TEST_F(Distribuciones, UnFalloAntesDeLaAuditoriaNoEliminaNada) {
    Variable(3, QDate(2026, 11, 1));
    Db().Ejecutar(QStringLiteral("CREATE TEMP TRIGGER FallaAuditoria BEFORE INSERT ON TblModificaciones "
                                 "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    const QString antes = Foto();
    // Same trigger as above: the failing audit insert leaves the kit rows and the header in place.
    EXPECT_THROW(EliminarDistribucionVariable(Db(), 3), ErrorBaseDatos);
    EXPECT_EQ(Foto(), antes);
}

TEST_F(Distribuciones, SaldoFijoBorraLineasYCabeceraSinAuditoria) {
    // Fixed-balance distributions keep their lines in TblDistribucion under a header in
    // TblDistribuciones.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblDistribuciones (DisId, FinId, PrgId, BqsId, RepId, DisFch) VALUES "
                                 "(1, 1, 0, 1, 2, '2026-11-01'), (2, 1, 0, 1, 2, '2026-11-02')"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblDistribucion (DisId, SelId, DisCan, DisCos) VALUES (1, 1, 3, '1'), (2, 1, 4, '1')"));
    auto lista = ListarDistribucionesFijas(Db());
    ASSERT_EQ(lista.size(), 2u);
    // Listed newest first by date.
    EXPECT_EQ(lista[0].id, 2);
    // Deletes the lines and header of distribution 1 only, and unlike the other deletions it
    // writes no audit row.
    EliminarDistribucionFija(Db(), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblDistribucion WHERE DisId = 1")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblDistribuciones WHERE DisId = 1")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblDistribucion")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")), 0);
}

} // namespace
} // namespace pluva::prueba
