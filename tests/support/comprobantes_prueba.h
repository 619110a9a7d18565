#pragma once
// Fixture of the stock-document tests (the store's vouchers and the dispensing documents): a new facility database with the period 2026 open
// (the clock on 14/12/2026), its November monthly report saved, the stage at 3, three
// supplies, the movement types the vouchers use, and helpers to write earlier ledger rows,
// to take a snapshot of the whole database and to make a write fail half-way.
#include <QStringList>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "support/base_prueba.h"
#include "support/generador.h"
#include "support/ventana_prueba.h"

// Texts print as text in the failures of these tests.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace pluva::prueba {

template <class Base>
class ComprobantesBase : public Base {
protected:
    Conexion& Db() { return Base::Db(); }
    void SetUp() override {
        Base::SetUp();
        InsertarGestion(Db(), 1, 2025, 0);
        InsertarGestion(Db(), 2, 2026, 1);
        InsertarImm(Db(), 1, 11, 2);
        // 1: never costed; 2: costed 2.5; 3: non-essential costed 1.234.
        InsertarSuministro(Db(), 1, 1, QStringLiteral("M001"));
        InsertarSuministro(Db(), 2, 1, QStringLiteral("M002"), QStringLiteral("2.5"));
        InsertarSuministro(Db(), 3, 4, QStringLiteral("OM1"), QStringLiteral("1.234"));
        Tipo(10, "ENTRADA", 1);
        Tipo(20, "INVENTARIO INICIAL", 2);
        Tipo(21, "DONACION", 2);
        Tipo(22, "TRANSFERENCIA RECIBIDA", 2);
        Tipo(40, "VENCIMIENTO", 4);
        Tipo(41, "DETERIORO", 4);
        Etapa(3);
        UsuarioActual = 7;
        CodigoEstablecimiento = QStringLiteral("200101");
        Db().Insertar("TblDepartamentos", {{"DepCod", "2"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
        Db().Insertar("TblResponsables", {{"ResId", 1}, {"ResNom", "ROSA"}, {"ResApe", "MAMANI"}, {"ResApm", "QUISPE"},
                                          {"ResIde", "1234"}, {"DepCod", "2"}, {"PrfId", 1}, {"CarId", 1}, {"ResCel", "0"},
                                          {"ResCor", "0"}});
        Db().Ejecutar("UPDATE TblAdministrativos SET AdmCod = ?, DepCod = '2', ResId = 1", {CodigoEstablecimiento});
    }

    void Tipo(int id, const char* nombre, int clase) {
        Db().Insertar("TblMovimientos", {{"MvsId", id}, {"MvsTip", nombre}, {"MvsSgs", "X"}, {"ClaNro", clase},
                                         {"MvsCla", "C"}, {"NomNro", 0}, {"MvsNom", nombre}});
    }
    // A stage row; RestriccionActual follows.
    void Etapa(int codigo) {
        const int id = Db().Escalar("SELECT COALESCE(MAX(RstId), 0) + 1 FROM TblRestriccion").toInt();
        Db().Insertar("TblRestriccion", {{"RstId", id}, {"RstCod", codigo}, {"RstFch", QDate(2026, 1, 2)}});
        RestriccionActual = codigo;
    }
    // An earlier ledger row (entry by default) of 10/11/2026.
    void Mov(int selId, int lotId, int ent, int neg = 0, int finId = 1, int docId = 900) {
        MovimientoPrueba m;
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = lotId;
        m.ent = ent;
        m.neg = neg;
        m.fecha = QDate(2026, 11, 10);
        m.finId = finId;
        m.docId = docId;
        InsertarMovimiento(Db(), m);
    }
    void MovBot(int selId, int bqsId, int lotId, int bot, int sal = 0) {
        MovimientoBotiquinPrueba m;
        m.mvbId = Db().Escalar("SELECT COALESCE(MAX(MvbId), 0) + 1 FROM TblMovimientoBot").toInt();
        m.selId = selId;
        m.bqsId = bqsId;
        m.lotId = lotId;
        m.bot = bot;
        m.sal = sal;
        m.fecha = QDate(2026, 11, 12);
        InsertarMovimientoBotiquin(Db(), m);
    }

    // Every row of every table, in a fixed order: two snapshots are equal only when the
    // database holds exactly the same data.
    QString Instantanea() {
        QString todo;
        QStringList tablas;
        Consulta t = Db().Consultar("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (t.Siguiente()) tablas << t.Texto(0);
        for (const QString& tabla : tablas) {
            todo += QStringLiteral("[") + tabla + QStringLiteral("]\n");
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
            while (q.Siguiente()) {
                QStringList campos;
                for (int i = 0; i < q.Columnas(); ++i) campos << (q.EsNulo(i) ? QStringLiteral("<null>") : q.Texto(i));
                todo += campos.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
        return todo;
    }
    // Makes the insert of `tabla` that meets `condicion` (on NEW) fail.
    void Fallar(const char* tabla, const char* condicion) {
        Db().Ejecutar(QStringLiteral("CREATE TRIGGER falla_prueba BEFORE INSERT ON %1 WHEN %2 "
                                     "BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END")
                          .arg(QLatin1String(tabla), QLatin1String(condicion)));
    }

    // One value of the database.
    QString Valor(const QString& sql, const QVariantList& p = {}) { return Db().Escalar(sql, p).toString(); }
    // The rows of a query, fields joined by "|".
    QStringList Filas(const QString& sql, const QVariantList& p = {}) {
        QStringList r;
        Consulta q = Db().Consultar(sql, p);
        while (q.Siguiente()) {
            QStringList campos;
            for (int i = 0; i < q.Columnas(); ++i) campos << q.Texto(i);
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
};


} // namespace pluva::prueba
