// Record maintenance: the rows of each record kind, the save with its audit row, the
// password, name and activity rules of the user's own record, the programme, lot and
// number rules, and the window driven by its grid.
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "admin/FrmAdmMod.h"
#include "admin/modificaciones.h"
#include "admin/registro.h"
#include "admin/usuarios.h"
#include "core/accesos_directos.h"
#include "core/archivos.h"
#include "core/claves.h"
#include "core/rutas.h"
#include "support/archivos_prueba.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "support/generador.h"
#include "support/ventana_prueba.h"

// Lets GoogleTest print QString values as quoted text when an EXPECT_EQ on them fails.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace pluva::prueba {
namespace {

// Fixture for record maintenance: one fixed set of records of every kind, two users with known
// passwords and two lots with 10 units each of supply 1.
class Modificaciones : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        // Registers the administration windows before the first user and records are made.
        RegistrarVentanasAdministracion();
        UsarCostoMinimoClaves(true);
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('1', 'LA PAZ', 'LP'), "
                                   "('2', 'ORURO', 'OR')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'FARMACEUTICO')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE'), (2, 'AUXILIAR')"));
        RestriccionActual = 3;
        // Ana and Luis both exist so name clashes and the last-active-user rule can be tested;
        // Ana's password CLAVE1 is the current password the saves check.
        ana_ = Usuario(QStringLiteral("ANA"), QStringLiteral("CLAVE1"));
        luis_ = Usuario(QStringLiteral("LUIS"), QStringLiteral("CLAVE2"));
        // The audit rows name whoever is current, so every save below is recorded as Ana's.
        UsuarioActual = ana_;
        // Patient 5 has sex 'X', neither F nor M, which the lot/sex test relies on staying
        // unchanged unless its row is edited.
        db.Ejecutar(QStringLiteral("INSERT INTO TblPacientes (PacId, PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, "
                                   "DepCod, PacDom, PacFch, PacSts, PacAct) VALUES (5, 'AF1', 'OT1', 'JUAN', 'PEREZ', 'ROJAS', "
                                   "'X', '123', '1', 'CALLE 1', '1990-03-04', 1, 1)"));
        // Writes the same person, id 40, into three tables: %1 is the column prefix (Psr, Dsr,
        // Rep) and %2 the matching table name.
        for (const char* t : {"Psr", "Dsr", "Rep"})
            db.Ejecutar(QStringLiteral("INSERT INTO Tbl%2 (%1Id, %1Nom, %1Ape, %1Apm, %1Ide, DepCod, %1Cel, %1Cor, PrfId, CarId, "
                                       "%1Sts, %1Act) VALUES (40, 'EVA', 'LUNA', 'SOL', '77', '2', '700', 'eva@x.bo', 2, 1, 0, 1)")
                            .arg(QString::fromLatin1(t),
                                 QString::fromLatin1(t) == QLatin1String("Psr")   ? QStringLiteral("Prescriptores")
                                 : QString::fromLatin1(t) == QLatin1String("Dsr") ? QStringLiteral("Dispensadores")
                                                                                  : QStringLiteral("Representantes")));
        db.Ejecutar(QStringLiteral("INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, "
                                   "DiaAct) VALUES (8, 'A01', 'FIEBRE', '1.5', 0, 2, 3, 0, 1)"));
        // Programme 6 is active and is the one the inactivation tests try to switch off.
        db.Ejecutar(QStringLiteral("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (6, 'MALARIA', 'MAL', 1, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) "
                                   "VALUES (3, 'DROGUERIA', 'AV 1', '22', '23', 'd@x.bo', 1, 1, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) "
                                   "VALUES (4, 'HOSPITAL', 'AV 2', '24', '25', 'h@x.bo', 0, 1)"));
        InsertarSuministro(db, 1, 1, QStringLiteral("M001"), QStringLiteral("2.5"));
        InsertarSuministro(db, 2, 1, QStringLiteral("M002"), QStringLiteral("1"));
        InsertarLote(db, 11, QStringLiteral("L1"), QDate(2027, 5, 31), QStringLiteral("2"));
        InsertarLote(db, 12, QStringLiteral("L2"), QDate(2027, 6, 30), QStringLiteral("2"));
        // Lots 11 and 12 get 10 units each in supply 1, source 1, programme 0.
        Mov(1, 11, 10);
        Mov(1, 12, 10);
    }

    // Fills every field a user record needs and returns the id GuardarUsuario assigns.
    int Usuario(const QString& nombre, const QString& clave) {
        DatosUsuario d;
        d.nombres = nombre;
        d.apellidoPaterno = QStringLiteral("APE");
        d.apellidoMaterno = QStringLiteral("APM");
        d.documento = QStringLiteral("1");
        d.departamento = QStringLiteral("1");
        d.profesion = 1;
        d.cargo = 1;
        d.celular = QStringLiteral("7");
        d.correo = QStringLiteral("a@b.bo");
        d.usuario = nombre;
        d.clave = clave;
        return GuardarUsuario(Db(), d).usuId;
    }

    // Argument order here is supply, lot, entry, outflow, programme, source; MovId is the next
    // free id, the document id copies it and the date is fixed at 10 November 2026.
    void Mov(int selId, int lotId, int ent, int neg = 0, int prgId = 0, int finId = 1) {
        MovimientoPrueba m;
        m.movId = Db().Escalar(QStringLiteral("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento")).toInt();
        m.selId = selId;
        m.lotId = lotId;
        m.ent = ent;
        m.neg = neg;
        m.fecha = QDate(2026, 11, 10);
        m.finId = finId;
        m.prgId = prgId;
        m.docId = m.movId;
        InsertarMovimiento(Db(), m);
    }

    // A missing record fails the test but still returns an empty record, so the calling loop can
    // go on to the next case.
    RegistroModificacion Cargar(const QString& clave, int id) {
        auto r = CargarRegistroModificacion(Db(), clave, id);
        EXPECT_TRUE(r.has_value()) << clave.toStdString();
        return r.value_or(RegistroModificacion{});
    }

    // The code is replaced only when one is given; the default {} is a null string, so an empty
    // but non-null code would still overwrite it.
    static void Poner(RegistroModificacion& r, const QString& campo, const QString& valor, const QString& codigo = {}) {
        FilaModificacion* f = r.Fila(campo);
        ASSERT_NE(f, nullptr) << campo.toStdString();
        f->valor = valor;
        if (!codigo.isNull()) f->codigo = codigo;
    }

    // What a refused save said ("" when it went through).
    QString Guardar(const RegistroModificacion& r, const QString& clave = {}) {
        try {
            GuardarModificacion(Db(), r, clave);
        } catch (const Rechazo& e) {
            return e.Mensaje();
        }
        return QString();
    }

    qint64 Contar(const QString& sql) { return Db().Escalar(sql).toLongLong(); }

    // Every row of the tables a save may touch, as text.
    QString Foto() {
        QString s;
        for (const char* t : {"TblUsuarios", "TblDispensadores", "TblPacientes", "TblPrescriptores", "TblRepresentantes",
                              "TblDiagnosticos", "TblProgramas", "TblProveedores", "TblReceptores", "TblSeleccion", "TblLotes",
                              "TblModificaciones", "TblAdministrativos", "TblIMPs", "TblIMP"}) {
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
            while (q.Siguiente())
                for (int i = 0; i < q.Columnas(); ++i) s += q.Texto(i) + QLatin1Char('|');
            s += QLatin1Char('\n');
        }
        return s;
    }

    int ana_ = 0;
    int luis_ = 0;
};

// One case per record kind: its load key, record id (0 means Ana's own user), table, and the name
// its audit row must carry.
struct Caso {
    const char* clave;
    int id;
    const char* tabla;
    const char* nombre;
};

const Caso kCasos[] = {
    {"AdmModUsu", 0, "TblUsuarios", "Usuarios"},        {"AdmModPac", 5, "TblPacientes", "Pacientes"},
    {"AdmModPsr", 40, "TblPrescriptores", "Prescriptores"}, {"AdmModDsr", 40, "TblDispensadores", "Dispensadores"},
    {"AdmModRep", 40, "TblRepresentantes", "Representantes"}, {"AdmModDia", 8, "TblDiagnosticos", "Diagnósticos"},
    {"AdmModPrg", 6, "TblProgramas", "Programas de Salud"}, {"AdmModPro", 3, "TblProveedores", "Proveedores"},
    {"AdmModRec", 4, "TblReceptores", "Receptores"},      {"AdmModSum", 1, "TblSeleccion", "Suministros"},
    {"AdmModLot", 11, "TblLotes", "Lotes"},
};

TEST_F(Modificaciones, CadaClaveGuardaConUnaFilaDeAuditoria) {
    // Audit rows are numbered from 1 in save order, so after the nth save the newest ModId must be
    // n.
    int esperadas = 0;
    for (const Caso& c : kCasos) {
        const int id = c.id ? c.id : ana_;
        RegistroModificacion r = Cargar(QString::fromLatin1(c.clave), id);
        ASSERT_FALSE(r.filas.empty()) << c.clave;
        EXPECT_EQ(Guardar(r), QString()) << c.clave;
        ++esperadas;
        Consulta q = Db().Consultar(QStringLiteral("SELECT ModId, ModNom, ModTip, ModNro, UsuId FROM TblModificaciones "
                                                   "ORDER BY ModId DESC LIMIT 1"));
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(q.Entero(0), esperadas) << c.clave;
        EXPECT_EQ(q.Texto(1), QString::fromUtf8(c.nombre));
        EXPECT_EQ(q.Texto(2), QStringLiteral("Modificación"));
        EXPECT_EQ(q.Entero(3), id);
        EXPECT_EQ(q.Entero(4), ana_);
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")), esperadas);
}

TEST_F(Modificaciones, UnFalloAntesDeLaAuditoriaDejaLaBaseComoEstaba) {
    // A temporary trigger aborts every insert into the audit table, so each save fails at its last
    // step.
    Db().Ejecutar(QStringLiteral("CREATE TEMP TRIGGER FallaAuditoria BEFORE INSERT ON TblModificaciones "
                                 "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    for (const Caso& c : kCasos) {
        RegistroModificacion r = Cargar(QString::fromLatin1(c.clave), c.id ? c.id : ana_);
        // Change every editable text row, so each writer has something to write.
        for (FilaModificacion& f : r.filas)
            if (f.editable && f.editor == EditorFila::Texto && f.campo != CampoClaveActual && f.campo != CampoClaveNueva &&
                f.campo != CampoClaveConfirmada)
                f.valor = f.validador == QLatin1String("RegistrarCosto") ? QStringLiteral("9.5") : QStringLiteral("7");
        const QString antes = Foto();
        // CLAVE1 lets the user record pass its password check and reach the write; an unchanged
        // snapshot shows the record's update is undone with the failed audit.
        EXPECT_THROW(GuardarModificacion(Db(), r, QStringLiteral("CLAVE1")), ErrorBaseDatos) << c.clave;
        EXPECT_EQ(Foto(), antes) << c.clave;
    }
}

TEST_F(Modificaciones, UnRegistroQueYaNoExisteNoGuardaNada) {
    RegistroModificacion r = Cargar(QStringLiteral("AdmModRec"), 4);
    // The receiver is deleted after its record is loaded, so the save finds no row to update and
    // refuses with "ACError".
    Db().Ejecutar(QStringLiteral("DELETE FROM TblReceptores WHERE RecId = 4"));
    const QString antes = Foto();
    EXPECT_EQ(Guardar(r), QStringLiteral("ACError"));
    EXPECT_EQ(Foto(), antes);
}

TEST_F(Modificaciones, FilasDelUsuarioSinContrasenaEnNingunaCelda) {
    RegistroModificacion r = Cargar(QStringLiteral("AdmModUsu"), ana_);
    // Record rows map to grid rows one further down, so filas[9] (the user name) is grid row 10
    // and filas[10] (the current password mask) is grid row 11.
    ASSERT_EQ(r.filas.size(), 26u);
    EXPECT_EQ(r.filas[9].etiqueta, QStringLiteral("Usuario:"));
    EXPECT_EQ(r.filas[10].valor, MascaraClave);
    EXPECT_TRUE(r.filas[10].codigo.isEmpty());
    const QString hash = Db().Escalar(QStringLiteral("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = ?1"), {ana_}).toString();
    // No row's text or code holds the password in plain form or its stored hash.
    for (const FilaModificacion& f : r.filas) {
        EXPECT_FALSE(f.valor.contains(QStringLiteral("CLAVE1")));
        EXPECT_NE(f.codigo, hash);
        EXPECT_NE(f.valor, hash);
    }
    EXPECT_EQ(r.filas[15].etiqueta, QStringLiteral("Acceso directo (F2):"));
    EXPECT_EQ(r.filas[15].valor, QStringLiteral("Ninguno"));
}

// One password attempt: current, new and confirmation texts, and the refusal expected, empty when
// the save goes through.
struct CasoClave {
    const char* actual;
    const char* nueva;
    const char* confirmada;
    const char* mensaje;  // "" saved
};

TEST_F(Modificaciones, ReglasDeLaContrasena) {
    const CasoClave casos[] = {
        {"", "NUEVA1", "NUEVA1", "Para cambiar de contraseña antes debe registrar su contraseña actual."},
        {"", "", "NUEVA1", "Para cambiar de contraseña antes debe registrar su contraseña actual."},
        {"MALA", "NUEVA1", "NUEVA1", "La contraseña actual es incorrecta."},
        {"CLAVE1", "NUEVA1", "OTRA", "La contraseña de confirmación es incorrecta."},
        {"CLAVE1", "", "NUEVA1", "La contraseña de confirmación es incorrecta."},
        {"MALA", "", "", ""},  // a current password typed alone changes nothing
        {"CLAVE1", "NUEVA1", "NUEVA1", ""},
    };
    for (const CasoClave& c : casos) {
        RegistroModificacion r = Cargar(QStringLiteral("AdmModUsu"), ana_);
        // New and confirmation passwords travel in the row's code, while its text keeps the mask.
        r.Fila(CampoClaveNueva)->codigo = QString::fromLatin1(c.nueva);
        r.Fila(CampoClaveConfirmada)->codigo = QString::fromLatin1(c.confirmada);
        const QString antes = Foto();
        EXPECT_EQ(Guardar(r, QString::fromLatin1(c.actual)), QString::fromUtf8(c.mensaje)) << c.actual << "/" << c.nueva;
        // Only refused attempts must leave the tables untouched; the attempts that go through
        // change Ana's record.
        if (*c.mensaje) {
            EXPECT_EQ(Foto(), antes);
        }
    }
    // The new one is stored as a hash and opens the account; the old one no longer does.
    const QString guardada = Db().Escalar(QStringLiteral("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = ?1"), {ana_}).toString();
    EXPECT_TRUE(EsClaveCifrada(guardada));
    EXPECT_TRUE(ComprobarClaveUsuario(Db(), ana_, QStringLiteral("NUEVA1")));
    EXPECT_FALSE(ComprobarClaveUsuario(Db(), ana_, QStringLiteral("CLAVE1")));
}

TEST_F(Modificaciones, NombreYActividadDelUsuario) {
    struct {
        const char* nombre;
        const char* activo;
        const char* clave;
        const char* mensaje;
    } casos[] = {
        {"ANITA", "ACTIVO", "", "Para modificar el usuario o inactivarlo antes debe registrar su contraseña actual."},
        {"ANITA", "ACTIVO", "MALA", "La contraseña actual es incorrecta."},
        {"luis", "ACTIVO", "CLAVE1", "EL nombre de usuario (luis) ya fue registrado."},
        {"pluva", "ACTIVO", "CLAVE1", "EL nombre de usuario (pluva) ya fue registrado."},
        {"ANA", "INACTIVO", "", "Para modificar el usuario o inactivarlo antes debe registrar su contraseña actual."},
        {"ANITA", "ACTIVO", "CLAVE1", ""},
    };
    // Cases run in order: only the last one changes Ana's name, to ANITA.
    for (const auto& c : casos) {
        RegistroModificacion r = Cargar(QStringLiteral("AdmModUsu"), ana_);
        // Lower-case luis clashes with the stored LUIS, so the name check does not depend on case.
        Poner(r, QStringLiteral("UsuNom"), QString::fromLatin1(c.nombre));
        Poner(r, QStringLiteral("UsuAct"), QString::fromLatin1(c.activo));
        EXPECT_EQ(Guardar(r, QString::fromLatin1(c.clave)), QString::fromUtf8(c.mensaje)) << c.nombre << c.activo;
    }
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT UsuNom FROM TblUsuarios WHERE UsuId = ?1"), {ana_}).toString(),
              QStringLiteral("ANITA"));

    // The last active user stays active.
    Db().Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuAct = 0 WHERE UsuId = ?1"), {luis_});
    // Reloaded after the rename, so this record carries ANITA and only its activity changes.
    RegistroModificacion r = Cargar(QStringLiteral("AdmModUsu"), ana_);
    Poner(r, QStringLiteral("UsuAct"), QStringLiteral("INACTIVO"));
    EXPECT_EQ(Guardar(r, QStringLiteral("CLAVE1")), QStringLiteral("No puede inactivar el único usuario activo del sistema."));
    // With Luis active again, the same record that was refused now saves and inactivates Ana.
    Db().Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuAct = 1 WHERE UsuId = ?1"), {luis_});
    EXPECT_EQ(Guardar(r, QStringLiteral("CLAVE1")), QString());
    EXPECT_EQ(Contar(QStringLiteral("SELECT UsuAct FROM TblUsuarios WHERE UsuId = %1").arg(ana_)), 0);
}

TEST_F(Modificaciones, AccesosDirectosSeGuardanPorCodigo) {
    RegistroModificacion r = Cargar(QStringLiteral("AdmModUsu"), ana_);
    const QString ruta = QStringLiteral("Administración > Eliminaciones > Movimiento de Suministros");
    // The row shows the route, while its code carries the shortcut code that is stored.
    Poner(r, QStringLiteral("UsuVe4"), ruta, ObtenerCodigoAccesoDirecto(ruta));
    EXPECT_EQ(Guardar(r), QString());
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT UsuVe4 FROM TblUsuarios WHERE UsuId = ?1"), {ana_}).toString(),
              QStringLiteral("AdmEliMov"));
    EXPECT_EQ(Cargar(QStringLiteral("AdmModUsu"), ana_).Valor(QStringLiteral("UsuVe4")), ruta);
}

TEST_F(Modificaciones, ProgramaConSaldosOpuestosNoSeInactivaYSusReportesQuedan) {
    // In programme 6, source 2, supply 1 gets +5 and supply 2 gets -5: the total is zero, but each
    // supply has a balance, so inactivation is refused.
    Mov(1, 11, 5, 0, 6, 2);
    Mov(2, 12, 0, 5, 6, 2);
    InsertarImp(Db(), 1, 6, 10, 1);
    RegistroModificacion r = Cargar(QStringLiteral("AdmModPrg"), 6);
    Poner(r, QStringLiteral("PrgAct"), QStringLiteral("INACTIVO"));
    const QString antes = Foto();
    EXPECT_TRUE(Guardar(r).startsWith(QStringLiteral("No puede inactivar un programa de salud mientras tenga saldos")));
    EXPECT_EQ(Foto(), antes);

    // Balanced supply by supply: inactivated, and its monthly programme reports stay.
    Mov(1, 11, 0, 5, 6, 2);
    Mov(2, 12, 5, 0, 6, 2);
    EXPECT_EQ(Guardar(r), QString());
    EXPECT_EQ(Contar(QStringLiteral("SELECT PrgAct FROM TblProgramas WHERE PrgId = 6")), 0);
    // The programme's monthly report row survives its inactivation.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMPs WHERE PrgId = 6")), 1);
}

TEST_F(Modificaciones, ProgramaConSaldoEnUnBotiquinNoSeInactiva) {
    MovimientoBotiquinPrueba m;
    m.mvbId = 1;
    m.selId = 1;
    m.bqsId = 1;
    m.bot = 3;
    m.fecha = QDate(2026, 11, 12);
    InsertarMovimientoBotiquin(Db(), m);
    // Moves the kit balance of 3 into programme 6, so a balance held in a kit also blocks the
    // inactivation.
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET PrgId = 6"));
    RegistroModificacion r = Cargar(QStringLiteral("AdmModPrg"), 6);
    Poner(r, QStringLiteral("PrgAct"), QStringLiteral("INACTIVO"));
    EXPECT_FALSE(Guardar(r).isEmpty());
}

TEST_F(Modificaciones, LoteRepetidoDiezDigitosYSexoNoRegistrado) {
    // A lot made equal to another active lot of its supply.
    RegistroModificacion lote = Cargar(QStringLiteral("AdmModLot"), 12);
    // With number L1 and expiry 31/05/2027, lot 12 matches active lot 11 of the same supply in
    // number, expiry and cost 2.
    Poner(lote, QStringLiteral("LotNro"), QStringLiteral("L1"));
    Poner(lote, QStringLiteral("LotVto"), QStringLiteral("31/05/2027"));
    EXPECT_EQ(Guardar(lote), QStringLiteral("Ya existe otro lote activo del suministro con el mismo número, fecha de "
                                             "vencimiento y costo."));
    // A different cost is enough to tell the two lots apart, so the same number and expiry are
    // then accepted.
    Poner(lote, QStringLiteral("LotCos"), QStringLiteral("2.5"));
    EXPECT_EQ(Guardar(lote), QString());
    // The expiry typed as dd/MM/yyyy is stored as ISO text.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT LotVto FROM TblLotes WHERE LotId = 12")).toString(), QStringLiteral("2027-05-31"));

    // Ten digits refused, nine kept.
    RegistroModificacion sum = Cargar(QStringLiteral("AdmModSum"), 1);
    // The number row allows nine characters, and the record's first row is read-only.
    EXPECT_EQ(sum.Fila(QStringLiteral("SelPor"))->largo, 9);
    EXPECT_FALSE(sum.filas[0].editable);
    Poner(sum, QStringLiteral("SelPor"), QStringLiteral("1234567890"));
    EXPECT_EQ(Guardar(sum), QStringLiteral("El número registrado no puede tener más de 9 dígitos."));
    Poner(sum, QStringLiteral("SelPor"), QStringLiteral("123456789"));
    Poner(sum, QStringLiteral("SelCos"), QStringLiteral("0.5"));
    EXPECT_EQ(Guardar(sum), QString());
    EXPECT_EQ(Contar(QStringLiteral("SELECT SelPor FROM TblSeleccion WHERE SelId = 1")), 123456789);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT SelCos FROM TblSeleccion WHERE SelId = 1")).toString(), QStringLiteral("0.5"));

    // A sex other than F or M stays unless its row is edited.
    RegistroModificacion pac = Cargar(QStringLiteral("AdmModPac"), 5);
    EXPECT_EQ(pac.Valor(QStringLiteral("PacSex")), QStringLiteral("X"));
    EXPECT_EQ(pac.Valor(QStringLiteral("PacFch")), QStringLiteral("04/03/1990"));
    // Only the name is edited, so the stored X survives the save and the birth date keeps its ISO
    // form.
    Poner(pac, QStringLiteral("PacNom"), QStringLiteral("JUANA"));
    EXPECT_EQ(Guardar(pac), QString());
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PacSex FROM TblPacientes WHERE PacId = 5")).toString(), QStringLiteral("X"));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PacFch FROM TblPacientes WHERE PacId = 5")).toString(),
              QStringLiteral("1990-03-04"));
    // An edited sex row is stored as its first letter: FEMENINO becomes F.
    Poner(pac, QStringLiteral("PacSex"), QStringLiteral("FEMENINO"));
    EXPECT_EQ(Guardar(pac), QString());
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PacSex FROM TblPacientes WHERE PacId = 5")).toString(), QStringLiteral("F"));
}

TEST_F(Modificaciones, DiagnosticoOficialGuardaSoloCostoYActividad) {
    RegistroModificacion r = Cargar(QStringLiteral("AdmModDia"), 8);
    EXPECT_FALSE(r.filas[0].editable);
    // The code change is dropped while cost and activity are stored, as the checks below show.
    Poner(r, QStringLiteral("DiaCod"), QStringLiteral("ZZZ"));
    Poner(r, QStringLiteral("DiaCos"), QStringLiteral("3.25"));
    Poner(r, QStringLiteral("DiaAct"), QStringLiteral("INACTIVO"));
    EXPECT_EQ(Guardar(r), QString());
    Consulta q = Db().Consultar(QStringLiteral("SELECT DiaCod, DiaCos, DiaAct FROM TblDiagnosticos WHERE DiaId = 8"));
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), QStringLiteral("A01"));
    EXPECT_EQ(q.Texto(1), QStringLiteral("3.25"));
    EXPECT_EQ(q.Entero(2), 0);
}

// A patient's birth date obeys its register's rule: not after today (14/12/2026).
TEST_F(Modificaciones, LaFechaDeNacimientoSigueLaReglaDelRegistro) {
    const std::pair<const char*, const char*> casos[] = {
        {"15/12/2026", "La fecha de nacimiento es incorrecta."},
        {"01/01/2030", "La fecha de nacimiento es incorrecta."},
        {"14/12/2026", ""},
        {"05/03/1990", ""},
    };
    for (const auto& [fecha, mensaje] : casos) {
        const QString antes = Db().Escalar(QStringLiteral("SELECT PacFch FROM TblPacientes WHERE PacId = 5")).toString();
        RegistroModificacion pac = Cargar(QStringLiteral("AdmModPac"), 5);
        Poner(pac, QStringLiteral("PacFch"), QString::fromLatin1(fecha));
        EXPECT_EQ(Guardar(pac), QString::fromUtf8(mensaje)) << fecha;
        const QString despues = Db().Escalar(QStringLiteral("SELECT PacFch FROM TblPacientes WHERE PacId = 5")).toString();
        // A refused date leaves the stored one untouched, and an accepted one is stored in ISO
        // form.
        if (*mensaje) EXPECT_EQ(despues, antes) << fecha;
        else EXPECT_EQ(despues, TextoAFecha(QString::fromLatin1(fecha)).toString(Qt::ISODate)) << fecha;
    }
}

TEST(AccesosDirectos, TablaDeRutas) {
    // The two source names are substituted into the route texts, so routes read "Servicios SUS"
    // and "Servicios PROG".
    NombreFuente1 = QStringLiteral("SUS");
    NombreFuente2 = QStringLiteral("PROG");
    const QStringList rutas = RutasAccesoDirecto();
    ASSERT_EQ(rutas.size(), 104);
    EXPECT_EQ(rutas.front(), QStringLiteral("Ninguna"));
    EXPECT_EQ(rutas[7], QStringLiteral("Seleccion > Servicios > Servicios SUS"));
    EXPECT_EQ(ObtenerCodigoAccesoDirecto(QStringLiteral("Seleccion > Servicios > Servicios PROG")), QStringLiteral("SelPrePrp"));
    // Code "0" maps to "Ninguno", while the list starts with "Ninguna".
    EXPECT_EQ(ObtenerRutaAccesoDirecto(QStringLiteral("0")), QStringLiteral("Ninguno"));
    EXPECT_EQ(ObtenerRutaAccesoDirecto(QStringLiteral("AlmIni")), QStringLiteral("Almacenamiento > Iniventario Físico Inicial"));
    EXPECT_EQ(ObtenerCodigoAccesoDirecto(QStringLiteral("Almacenamiento > Inventario Físico Inicial")), QStringLiteral("AlmIni"));
    // An unknown code yields "0" as its route, and a route not in the table yields "0" as its
    // code.
    EXPECT_EQ(ObtenerRutaAccesoDirecto(QStringLiteral("desconocido")), QStringLiteral("0"));
    EXPECT_EQ(ObtenerCodigoAccesoDirecto(QStringLiteral("Administración > Modificaciones > Botiquines")), QStringLiteral("0"));
    EXPECT_EQ(ObtenerRutaAccesoDirecto(QStringLiteral("AdmModClaDia")),
              QStringLiteral("Administración > Modificaciones > Clasificaciones > Diagnósticos"));
    // AdmModClaDia has a route, but that route is not among the selectable ones.
    EXPECT_FALSE(rutas.contains(ObtenerRutaAccesoDirecto(QStringLiteral("AdmModClaDia"))));
    // Sets the two global source names back to S and P so later tests do not see SUS and PROG.
    NombreFuente1 = QStringLiteral("S");
    NombreFuente2 = QStringLiteral("P");
}

// ---- the window

class VentanaModificaciones : public Modificaciones {
protected:
    // Opens the row's editor with Enter, types `texto` and keeps it with Enter.
    void EditarFila(int fila, const QString& texto) {
        // The grid opens a TxtPro line edit on Enter; that editor is what the typed text goes
        // into.
        Grilla& g = Vfx("VfxMod");
        // The editor of the previous row is deleted later: let it go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g.setFocus();
        // Sets both the grid's own row and the current cell before Enter, so the editor opens on
        // the intended row.
        g.SetRow(fila);
        g.setCurrentCell(fila, 1);
        QTest::keyClick(&g, Qt::Key_Return);
        auto* caja = g.findChild<QLineEdit*>(QStringLiteral("TxtPro"));
        ASSERT_NE(caja, nullptr) << fila;
        // Selects the editor's current text so the typed text replaces it instead of being
        // appended.
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    // Scans every cell, headings included, so a password showing anywhere in the grid is caught.
    bool GrillaContiene(const QString& texto) {
        Grilla& g = Vfx("VfxMod");
        for (int f = 0; f < g.Rows(); ++f)
            for (int c = 0; c < g.Cols(); ++c)
                if (g.TextMatrix(f, c).contains(texto)) return true;
        return false;
    }
};

TEST_F(VentanaModificaciones, ElUsuarioCambiaSuContrasenaSinQueSeVea) {
    auto& v = Abrir<FrmAdmMod>(QStringLiteral("AdmModUsu"));
    // Accept stays disabled until a record is loaded with Nuevo.
    EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
    Pulsar("CmdNuevo");
    ASSERT_TRUE(v.Registro().has_value());
    // 27 grid rows: the user record's 26 rows plus one, so grid rows 11, 12 and 13 are the
    // current, new and confirmation passwords.
    EXPECT_EQ(Vfx("VfxMod").Rows(), 27);
    EXPECT_FALSE(Control("CmdNuevo")->isEnabled());

    EditarFila(12, QStringLiteral("nueva9"));
    EditarFila(13, QStringLiteral("nueva9"));
    // A new password without the current one: the current one's mask goes, the save refuses.
    EXPECT_EQ(Vfx("VfxMod").TextMatrix(11, 1), QString());
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Para cambiar de contraseña antes debe registrar su contraseña actual."));

    EditarFila(11, QStringLiteral("clave1"));
    // The passwords were typed in lower case; the save checks NUEVA9 in upper case, and neither
    // upper-case form shows in the grid.
    EXPECT_FALSE(GrillaContiene(QStringLiteral("NUEVA9")));
    EXPECT_FALSE(GrillaContiene(QStringLiteral("CLAVE1")));
    EXPECT_EQ(Vfx("VfxMod").TextMatrix(12, 1), MascaraClave);
    // Queues a yes for the confirmation question that Accept asks.
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Las modificaciones se guardaron correctamente.")) << dialogos->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(ComprobarClaveUsuario(Db(), ana_, QStringLiteral("NUEVA9")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblModificaciones")), 1);
    // After the save the window holds no record again and Nuevo is enabled for the next one.
    EXPECT_TRUE(v.Libre());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
}

// F5 exports the user's grid as it shows: masks, never a password typed or stored.
TEST_F(VentanaModificaciones, LaExportacionNoLlevaContrasenas) {
    Abrir<FrmAdmMod>(QStringLiteral("AdmModUsu"));
    Pulsar("CmdNuevo");
    EditarFila(11, QStringLiteral("clave1"));
    // All three password rows hold typed text when the export runs.
    EditarFila(12, QStringLiteral("nueva9"));
    EditarFila(13, QStringLiteral("nueva9"));
    const QString hash = Db().Escalar(QStringLiteral("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = ?1"), {ana_}).toString();
    ASSERT_FALSE(hash.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Grilla& g = Vfx("VfxMod");
    g.setFocus();
    // F5 asks first; the queued yes lets the export go on to a single preview.
    dialogos->Si();
    QTest::keyClick(&g, Qt::Key_F5);
    ASSERT_EQ(escritorio->vistasPrevias.size(), 1);
    const auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    int mascaras = 0;
    bool usuario = false;
    // The exported book is read from row and column 1 up to its last used cell.
    for (int f = 1; f <= libro->UltimaFila(); ++f)
        for (int c = 1; c <= libro->UltimaColumna(); ++c) {
            const QString t = libro->Texto(f, c);
            EXPECT_FALSE(t.contains(QStringLiteral("CLAVE1"), Qt::CaseInsensitive)) << f << "," << c;
            EXPECT_FALSE(t.contains(QStringLiteral("NUEVA9"), Qt::CaseInsensitive)) << f << "," << c;
            EXPECT_FALSE(t.contains(hash)) << f << "," << c;
            if (t == MascaraClave) ++mascaras;
            if (t == QStringLiteral("ANA")) usuario = true;
        }
    EXPECT_GE(mascaras, 2);  // the passwords show as masks
    EXPECT_TRUE(usuario);
}

TEST_F(VentanaModificaciones, PacienteEditadoEnLaGrillaYCancelado) {
    auto& v = Abrir<FrmAdmMod>(QStringLiteral("AdmModPac"));
    // The picker is not registered here: the window loads what a picker would hand back.
    v.CargarPaciente(PacienteElegido{QStringLiteral("AdmModPac"), 5, {}, {}, {}, {}, {}, 0});
    ASSERT_TRUE(v.Registro().has_value());
    // Surrounding blanks are trimmed and the text is upper-cased before it reaches the cell.
    EditarFila(1, QStringLiteral("  maria  "));
    EXPECT_EQ(Vfx("VfxMod").TextMatrix(1, 1), QStringLiteral("MARIA"));
    // A cost-less row refuses an empty text and stays open.
    EditarFila(2, QStringLiteral("   "));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Registrar la modificación correspontiente.")) << Vfx("VfxMod").TextMatrix(2, 1).toStdString();
    // Escape closes the editor and leaves the surname unchanged, so the save writes only the name.
    QTest::keyClick(Vfx("VfxMod").findChild<QLineEdit*>(QStringLiteral("TxtPro")), Qt::Key_Escape);
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PacNom FROM TblPacientes WHERE PacId = 5")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PacApe FROM TblPacientes WHERE PacId = 5")).toString(), QStringLiteral("PEREZ"));
    // Cancel closes the window.
    Pulsar("CmdCancelar");
    EXPECT_FALSE(Abierta() && Ventana().isVisible());
}

// A birth date after today is refused as the patient register refuses it, before the age
// is asked; the row keeps its date and the editor stays open.
TEST_F(VentanaModificaciones, UnaFechaDeNacimientoFuturaSeRechazaSinPreguntarLaEdad) {
    auto& v = Abrir<FrmAdmMod>(QStringLiteral("AdmModPac"));
    v.CargarPaciente(PacienteElegido{QStringLiteral("AdmModPac"), 5, {}, {}, {}, {}, {}, 0});
    Grilla& g = Vfx("VfxMod");
    // Grid row 7 holds the birth date, and Enter there opens a SelectorFecha named DtpPro instead
    // of a line edit.
    ASSERT_EQ(g.TextMatrix(7, 0), QStringLiteral("Fecha de Nacimiento:"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g.setFocus();
    g.setCurrentCell(7, 1);
    QTest::keyClick(&g, Qt::Key_Return);
    auto* dtp = g.findChild<SelectorFecha*>(QStringLiteral("DtpPro"));
    ASSERT_NE(dtp, nullptr);
    // Dialogs are cleared so the refusal must be the only one shown.
    dialogos->Limpiar();
    dtp->FijarValor(QStringLiteral("01/01/2030"));
    QTest::keyClick(dtp, Qt::Key_Return);
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("La fecha de nacimiento es incorrecta.")});
    EXPECT_EQ(g.TextMatrix(7, 1), QStringLiteral("04/03/1990"));
    EXPECT_EQ(v.Registro()->Valor(QStringLiteral("PacFch")), QStringLiteral("04/03/1990"));
    // A refused date leaves Accept disabled, since the record still holds no change.
    EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
    // Today passes on to the two age questions.
    dialogos->Limpiar();
    // Two yes answers are queued, one for each age question.
    dialogos->Si().Si();
    dtp->FijarValor(QStringLiteral("14/12/2026"));
    QTest::keyClick(dtp, Qt::Key_Return);
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Esta seguro que la edad del paciente es de: (0a. 0m. 0d.)?"),
                                               QStringLiteral("¿Esta totalmente seguro que la edad es de: (0a. 0m. 0d.)?")}));
    EXPECT_EQ(g.TextMatrix(7, 1), QStringLiteral("14/12/2026"));
}

TEST_F(VentanaModificaciones, ElCostoSeRevisaYElVencimientoVaAFinDeMes) {
    auto& v = Abrir<FrmAdmMod>(QStringLiteral("AdmModLot"));
    v.CargarLote(LoteElegido{QStringLiteral("AdmModLot"), 11, {}, {}, {}});
    // ".5" is refused as a cost; Escape then restores the row to 2.
    EditarFila(3, QStringLiteral(".5"));
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("El costo registrado es incorrecto.")));
    QTest::keyClick(Vfx("VfxMod").findChild<QLineEdit*>(QStringLiteral("TxtPro")), Qt::Key_Escape);
    EXPECT_EQ(Vfx("VfxMod").TextMatrix(3, 1), QStringLiteral("2"));
    // The expiry row keeps the month's last day (February: the 28th, also in a leap year).
    Grilla& g = Vfx("VfxMod");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g.setFocus();
    g.setCurrentCell(2, 1);
    QTest::keyClick(&g, Qt::Key_Return);
    auto* dtp = g.findChild<SelectorFecha*>(QStringLiteral("DtpPro"));
    ASSERT_NE(dtp, nullptr);
    // A mid-February date is moved to the month's last day, the 28th.
    dtp->FijarValor(QStringLiteral("15/02/2028"));
    QTest::keyClick(dtp, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("28/02/2028"));
    EXPECT_EQ(v.Registro()->Valor(QStringLiteral("LotVto")), QStringLiteral("28/02/2028"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    // The month-end date is the one stored, in ISO form.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT LotVto FROM TblLotes WHERE LotId = 11")).toString(), QStringLiteral("2028-02-28"));
}

// With a closed period open, its archive is only for reading: the save says so, and
// nothing is written there.
TEST_F(VentanaModificaciones, ConUnaGestionCerradaNoSeGuarda) {
    auto& v = Abrir<FrmAdmMod>(QStringLiteral("AdmModRec"));
    v.CargarReceptor(ParteElegida{QStringLiteral("AdmModRec"), 4, {}, 0});
    // The receiver's name is edited before the closed period is set up.
    EditarFila(1, QStringLiteral("CLINICA"));
    // The connection is closed so the database file can be copied whole into the period archive
    // and fingerprinted.
    CerrarConexion();
    QDir().mkpath(Ruta(QStringLiteral("Gestiones")));
    const QString archivo = Ruta(QStringLiteral("Gestiones/2025.mdb"));
    ASSERT_TRUE(CopiarBaseDatos(Ruta(ArchivoBaseDatos), archivo).correcto);
    const QByteArray antes = HuellaArchivo(archivo);
    ModoGestionCerrada = true;
    RutaGestionCerrada = QStringLiteral("Gestiones/2025.mdb;");
    dialogos->Limpiar();
    dialogos->Si();
    Pulsar("CmdAceptar");
    // The save is refused with the read-only message, the window keeps its record and the archive
    // file's fingerprint is unchanged.
    EXPECT_EQ(dialogos->Ultimo(), MensajeSoloConsulta());
    EXPECT_FALSE(v.Libre());
    EXPECT_EQ(HuellaArchivo(archivo), antes);
    // The global period settings are reset and the connection closed, so later tests open the
    // normal database again.
    ModoGestionCerrada = false;
    RutaGestionCerrada.clear();
    CerrarConexion();
}

} // namespace
} // namespace pluva::prueba
