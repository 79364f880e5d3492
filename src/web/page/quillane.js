// The browser edition's page: loads the game core, hands it the pictures, runs
// its frames on the browser's animation frames, and turns mouse, touch, keys,
// menus, dialogs, files, links and sounds into the core's calls.
(function () {
  'use strict';

  const W = 371, H = 381;            // the client picture
  const FIELD_LEFT = 10, FIELD_TOP = 52;
  const STEP_MS = 24;                // game time of one frame step
  const LONG_PRESS_MS = 500;         // a touch held this long is a right click
  const SETTINGS_KEY = 'quillane.settings';
  const SETTINGS_FILE = '/settings/quillane.ini';
  const RECORDS_KEY = 'quillane.records';
  const RECORDS_FILE = '/settings/records.ini';
  const PICTURES = ['y11', 'moe1', 'moe2', 'moe3', 'ororo1', 'logosf', 'logosf1', 'smllogos',
    'title1', 'header', 'counter2', 'counterl2', 'panelshd', 'qcfg', 'allclear', 'icon', 'hand'];
  const SOUNDS = ['auto', 'cls', 'erase', 'final', 'getin', 'ninten', 'over', 'pokopoko',
    'power', 'reverse', 'rivuzi', 'warp'];
  // What a command left to ask (as the core numbers them).
  const ASK_QUESTION = 1, ASK_STAGE = 2, ASK_REPLAY = 3, ASK_NAME = 4;
  const CMD = { reset: 0, load: 1, start: 2, title: 3, exit: 4, play: 5, loadReplay: 6,
    save: 7, info: 8, help: 9, home: 10, mail: 11, maker: 12, version: 13 };

  // --- texts: Japanese is the source, English comes from the translation files
  let english = false;
  function qsTr(text) {
    const table = window.QUILLANE_ENGLISH || {};
    return english && table[text] ? table[text] : text;
  }
  function QT_TR_NOOP(text) { return text; }

  // The game's own texts (questions, errors, replay information) in the page's language.
  function gameText(text) {
    const message = text.replace(/\r\n/g, '\n');
    const whole = qsTr(message);
    if (whole !== message) return whole;
    const lines = message.split('\n');
    const first = qsTr(lines[0]);
    if (first !== lines[0]) { lines[0] = first; return lines.join('\n'); }
    const captions = ['PlayerName : ', 'Designer : ', 'DesignerComment : '];
    return lines.map((line) => {
      for (const caption of captions)
        if (line.startsWith(caption)) return qsTr(caption) + line.slice(caption.length);
      return line;
    }).join('\n');
  }

  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  const overlay = document.getElementById('overlay');
  const result = document.getElementById('result');
  const menubar = document.getElementById('menubar');
  const dialog = document.getElementById('dialog');
  const picker = document.getElementById('file-picker');

  let core = null;        // the Emscripten module
  let api = null;         // its calls
  let status = {};
  let scale = 1;
  let stopped = false;
  let modal = 0;          // dialogs that stop the game while open
  let resting = false;    // the game waits for the next input
  let kicked = true;
  let nextStep = 0;
  let dirty = true;
  let firstFrameShown = false;
  let settingsText = '';
  let recordsText = '';

  // ---------------------------------------------------------------------------
  // Sounds: Web Audio, started by the first gesture as browsers require

  const soundData = new Map();   // name -> ArrayBuffer, fetched at start
  const soundBuffers = new Map(); // name -> AudioBuffer, decoded once audio runs
  let audio = null;
  let playing = null;

  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    decodeSounds();
  }

  // Decodes the sounds fetched so far, once audio runs.
  function decodeSounds() {
    if (!audio) return;
    for (const [name, data] of soundData) {
      if (soundBuffers.has(name)) continue;
      soundBuffers.set(name, null);
      audio.decodeAudioData(data.slice(0)).then((buffer) => soundBuffers.set(name, buffer),
        () => soundBuffers.delete(name));
    }
  }

  // Plays a sound of the game; a new sound cuts off the one before. 1 when it plays.
  function playSound(file) {
    if (!audio) return 0;
    if (audio.state === 'suspended') audio.resume();
    const buffer = soundBuffers.get(file.toLowerCase().replace(/\.wav$/, ''));
    if (!buffer) return 0;
    if (playing) { try { playing.stop(); } catch (e) { /* already ended */ } }
    playing = audio.createBufferSource();
    playing.buffer = buffer;
    playing.connect(audio.destination);
    playing.start();
    return 1;
  }

  // ---------------------------------------------------------------------------
  // Menus: plain HTML, captions as the desktop game has them

  function caption(text) {
    // "ロード(&L)" shows its mnemonic letter underlined.
    const span = document.createElement('span');
    const at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.length) { span.textContent = text; return span; }
    span.append(text.slice(0, at));
    const u = document.createElement('u');
    u.textContent = text[at + 1];
    span.append(u, text.slice(at + 2));
    return span;
  }

  const MENUS = [
    { title: QT_TR_NOOP('&Game'), items: [
      { text: QT_TR_NOOP('リセット(&R)'), command: CMD.reset, enabled: () => status.reset },
      { text: QT_TR_NOOP('ロード(&L)'), command: CMD.load },
      null,
      { text: QT_TR_NOOP('ゲームスタート(&S)'), command: CMD.start },
      { text: QT_TR_NOOP('タイトル画面(&T)'), command: CMD.title },
      null,
      { text: QT_TR_NOOP('終了(&X)'), command: CMD.exit },
    ] },
    { title: QT_TR_NOOP('&Replay'), items: [
      { text: QT_TR_NOOP('再生(&P)'), command: CMD.play, enabled: () => status.replay },
      { text: QT_TR_NOOP('ロード(&L)'), command: CMD.loadReplay, enabled: () => status.loadReplay },
      { text: QT_TR_NOOP('セーブ(&S)'), command: CMD.save },
      null,
      { text: QT_TR_NOOP('リプレイ情報(&A)'), command: CMD.info },
    ] },
    { title: QT_TR_NOOP('&View'), items: [
      { text: QT_TR_NOOP('フルスクリーン(&F)'), checked: () => !!document.fullscreenElement,
        run: toggleFullScreen },
      { text: QT_TR_NOOP('サウンド(&O)'), checked: () => status.sound, run: toggleSound },
      null,
      { text: QT_TR_NOOP('言語(&L)'), items: [
        { text: QT_TR_NOOP('システムに合わせる(&A)'), checked: () => status.language === 0, run: () => setLanguage(0) },
        { text: QT_TR_NOOP('日本語(&J)'), checked: () => status.language === 1, run: () => setLanguage(1) },
        { text: QT_TR_NOOP('English(&E)'), checked: () => status.language === 2, run: () => setLanguage(2) },
      ] },
    ] },
    { title: QT_TR_NOOP('記録(&K)'), items: [
      { text: QT_TR_NOOP('記録を見る(&R)'), run: showRecords },
    ] },
    { title: QT_TR_NOOP('&About'), items: [
      { text: QT_TR_NOOP('ヘルプ(&H)'), command: CMD.help },
      { text: QT_TR_NOOP('インターネット'), items: [
        { text: QT_TR_NOOP('Quillaneホームページ(&Q)'), command: CMD.home },
        { text: QT_TR_NOOP('メールサポート(&E)'), command: CMD.mail },
        null,
        { text: QT_TR_NOOP('Wexley(&W)'), command: CMD.maker },
      ] },
      null,
      { text: QT_TR_NOOP('バージョン情報(&V)'), command: CMD.version },
    ] },
  ];

  function closeMenus() {
    for (const open of menubar.querySelectorAll('.open')) open.classList.remove('open');
  }

  function buildList(items) {
    const list = document.createElement('ul');
    list.setAttribute('role', 'menu');
    for (const item of items) {
      const li = document.createElement('li');
      if (!item) { li.className = 'separator'; list.append(li); continue; }
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', item.checked ? 'menuitemcheckbox' : 'menuitem');
      button.append(caption(qsTr(item.text)));
      li.append(button);
      if (item.items) {
        li.className = 'sub';
        li.append(buildList(item.items));
        button.addEventListener('click', (e) => { e.stopPropagation(); li.classList.add('open'); });
        button.addEventListener('mouseenter', () => li.classList.add('open'));
        li.addEventListener('mouseleave', () => li.classList.remove('open'));
      } else {
        item.button = button;
        button.addEventListener('click', (e) => {
          e.stopPropagation();
          closeMenus();
          if (item.command !== undefined) runCommand(item.command);
          else if (item.run) item.run();
          syncMenus();
        });
      }
      list.append(li);
    }
    return list;
  }

  function buildMenus() {
    menubar.textContent = '';
    for (const menu of MENUS) {
      const box = document.createElement('div');
      box.className = 'menu';
      const button = document.createElement('button');
      button.type = 'button';
      button.append(caption(qsTr(menu.title)));
      button.addEventListener('click', (e) => {
        e.stopPropagation();
        const open = box.classList.contains('open');
        closeMenus();
        if (!open) { box.classList.add('open'); syncMenus(); }
      });
      button.addEventListener('mouseenter', () => {
        if (menubar.querySelector('.menu.open') && !box.classList.contains('open')) {
          closeMenus();
          box.classList.add('open');
          syncMenus();
        }
      });
      box.append(button, buildList(menu.items));
      menubar.append(box);
    }
    syncMenus();
  }

  // Greys out and ticks the items as the game says.
  function syncMenus() {
    const walk = (items) => {
      for (const item of items) {
        if (!item) continue;
        if (item.items) { walk(item.items); continue; }
        if (!item.button) continue;
        item.button.disabled = item.enabled ? !item.enabled() : false;
        if (item.checked) item.button.setAttribute('aria-checked', item.checked() ? 'true' : 'false');
      }
    };
    for (const menu of MENUS) walk(menu.items);
  }

  document.addEventListener('click', closeMenus);

  // ---------------------------------------------------------------------------
  // Dialogs

  const dialogTitle = document.getElementById('dialog-title');
  const dialogBody = document.getElementById('dialog-body');
  const dialogInput = document.getElementById('dialog-input');
  const dialogOk = document.getElementById('dialog-ok');
  const dialogCancel = document.getElementById('dialog-cancel');
  const dialogQueue = [];

  // Shows a dialog; resolves with the answer (true/false, or the text typed).
  // Boxes that stop the game keep it waiting while they are open.
  function showDialog(options) {
    return new Promise((resolve) => {
      dialogQueue.push({ options, resolve });
      if (dialogQueue.length === 1) openNextDialog();
    });
  }

  function openNextDialog() {
    const next = dialogQueue[0];
    if (!next) return;
    const o = next.options;
    dialogTitle.textContent = o.title;
    dialogBody.textContent = '';
    if (o.picture) {
      const img = document.createElement('img');
      img.src = o.picture;
      dialogBody.append(img);
    }
    if (o.text) dialogBody.append(o.text);
    dialogBody.classList.toggle('records', !!o.records);
    dialogInput.hidden = !o.input;
    dialogInput.value = o.input ? o.value || '' : '';
    dialogOk.textContent = qsTr('OK');
    dialogCancel.textContent = qsTr('キャンセル');
    dialogCancel.hidden = !o.cancel;
    if (o.stopsGame) modal++;
    dialog.returnValue = '';
    dialog.showModal();
    if (o.input) dialogInput.focus(); else dialogOk.focus();
    dialog.onclose = () => {
      if (o.stopsGame) modal--;
      const ok = dialog.returnValue === 'ok';
      dialogQueue.shift();
      next.resolve(o.input ? (ok ? dialogInput.value : null) : ok);
      kick();
      openNextDialog();
    };
  }

  // ---------------------------------------------------------------------------
  // Commands: run, and run again with each answer the player gives

  function writeAnswers(answers) {
    api.answersClear();
    for (const a of answers) api.answer(a.kind, a.ok ? 1 : 0, a.text || '');
  }

  function runCommand(command, answers) {
    if (!api || stopped) return;
    startAudio();
    answers = answers || [];
    writeAnswers(answers);
    const ask = api.command(command);
    const text = api.pendingText();
    afterCall();
    const again = (answer) => { answers.push(answer); runCommand(command, answers); };
    if (ask === ASK_QUESTION) {
      // The game runs on behind the question, as on the desktop.
      showDialog({ title: qsTr('確認'), text: gameText(text), cancel: true })
        .then((ok) => { if (ok) again({ kind: ASK_QUESTION, ok: true }); });
    } else if (ask === ASK_STAGE || ask === ASK_REPLAY) {
      pickFile().then((path) => { if (path) again({ kind: ask, ok: true, text: path }); });
    } else if (ask === ASK_NAME) {
      showDialog({ title: qsTr('リプレイのセーブ'), text: qsTr('プレイヤー名を入力してください'),
        input: true, value: text, cancel: true, stopsGame: true })
        .then((name) => { if (name !== null) again({ kind: ASK_NAME, ok: true, text: name }); });
    }
  }

  // A file of the player's, read into the game's file system; resolves with its path.
  function storeFile(file) {
    // The game reads a record from the start of a file: nothing past 64 KiB is needed.
    return file.slice(0, 65536).arrayBuffer().then((buffer) => {
      const name = (file.name || 'file').replace(/[^A-Za-z0-9._-]/g, '_').slice(-64) || 'file';
      const path = '/uploads/' + name;
      try { core.FS.mkdir('/uploads'); } catch (e) { /* there already */ }
      core.FS.writeFile(path, new Uint8Array(buffer));
      return path;
    });
  }

  function pickFile() {
    return new Promise((resolve) => {
      picker.value = '';
      picker.onchange = () => {
        const file = picker.files && picker.files[0];
        if (file) storeFile(file).then(resolve, () => resolve(null));
        else resolve(null);
      };
      picker.click();
    });
  }

  function isReplayName(name) { return /\.qrp$/i.test(name); }

  // A file dropped on the page or chosen: a replay is watched, anything else played as a stage.
  function openFile(file) {
    if (!api || stopped) return;
    const replay = isReplayName(file.name);
    storeFile(file).then((path) => runCommand(replay ? CMD.loadReplay : CMD.load,
      [{ kind: replay ? ASK_REPLAY : ASK_STAGE, ok: true, text: path }]));
  }

  // ---------------------------------------------------------------------------
  // What the game asked for besides its frames

  function afterCall() {
    status = JSON.parse(api.status());
    dirty = true;
    for (let notice = api.takeNotice(); notice; notice = api.takeNotice()) {
      const cut = notice.indexOf('\n');
      const kind = notice.slice(0, cut), text = notice.slice(cut + 1);
      showDialog({ title: kind === 'error' ? qsTr('エラー') : qsTr('情報'), text: gameText(text), stopsGame: true });
    }
    for (let address = api.takeAddress(); address; address = api.takeAddress()) openAddress(address);
    const copy = api.takeCopy();
    if (copy && navigator.clipboard) navigator.clipboard.writeText(copy).catch(() => {});
    const saved = api.takeSavedReplay();
    if (saved) downloadFile(saved, 'quillane.qrp');
    if (status.allClear || status.about || status.gameEndScore !== undefined) {
      api.dialogsShown();
      if (status.allClear)
        showDialog({ title: qsTr('オールクリア！'), picture: 'pictures/allclear.png', stopsGame: true });
      if (status.about)
        showDialog({ title: qsTr('バージョン情報'), picture: 'pictures/icon.png',
          text: 'Quillane\nVersion 1.00\n(C) 2026 Wexley', stopsGame: true });
      if (status.gameEndScore !== undefined) {
        saveRecords();
        showGameEnd(status);
      }
    }
    if (status.quit) endGame();
    result.textContent = status.result || '';
  }

  // The end of a game, told beside the game (it goes on to the title meanwhile):
  // the final score, the stage reached and a place among the ten best.
  function showGameEnd(s) {
    const lines = [
      (s.gameEndAllClear ? qsTr('オールクリア！') + ' ' : '') + qsTr('最終得点') + ': ' + s.gameEndScore,
      qsTr('到達したステージ') + ': ' + s.gameEndStage,
    ];
    if (s.gameEndPlace > 0) lines.push(qsTr('ベスト10の %1 位です！').replace('%1', s.gameEndPlace));
    showDialog({ title: qsTr('ゲームの結果'), text: lines.join('\n') });
  }

  // The player's records: each stage's bests (stages not reached yet are shown
  // locked) and the ten best games.
  function showRecords() {
    if (!api) return;
    const r = JSON.parse(api.records());
    const figure = (v) => (v >= 0 ? String(v) : '-');
    const lines = [qsTr('ステージ') + '  ' + qsTr('得点') + ' / ' + qsTr('残り時間') + ' / ' + qsTr('クリック')];
    for (const st of r.stages) {
      const no = String(st.stage).padStart(2, '0');
      if (!st.reached) { lines.push(no + '  ' + qsTr('(まだです)')); continue; }
      lines.push(no + '  ' + (st.cleared ? '★ ' : '  ') + figure(st.score) + ' / ' + figure(st.time) + ' / ' + figure(st.clicks));
    }
    lines.push('', qsTr('ベスト10'));
    if (r.top.length === 0) lines.push(qsTr('(まだありません)'));
    r.top.forEach((g, i) => lines.push((i + 1) + '. ' + g.score + '  ' + qsTr('ステージ') + ' ' + g.stage + '  ' +
      g.name + '  ' + g.date.slice(0, 8)));
    showDialog({ title: qsTr('記録'), text: lines.join('\n'), records: true });
  }

  function openAddress(address) {
    if (address.startsWith('/game/help/')) {
      window.open(address.slice('/game/'.length), '_blank', 'noopener');
    } else if (/^https?:\/\//i.test(address)) {
      window.open(address, '_blank', 'noopener');
    } else if (/^mailto:/i.test(address)) {
      window.location.href = address;
    }
  }

  function downloadFile(path, name) {
    let bytes;
    try { bytes = core.FS.readFile(path); } catch (e) { return; }
    try { core.FS.unlink(path); } catch (e) { /* gone already */ }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function endGame() {
    if (stopped) return;
    stopped = true;
    api.close();
    saveSettings();
    const end = document.createElement('div');
    end.className = 'ended';
    const text = document.createElement('p');
    text.textContent = qsTr('Quillane を終了しました。');
    const again = document.createElement('button');
    again.textContent = qsTr('もう一度遊ぶ');
    again.addEventListener('click', () => window.location.reload());
    end.append(text, again);
    document.getElementById('stage').append(end);
  }

  // ---------------------------------------------------------------------------
  // Settings in the browser's storage

  function loadSettings() {
    try { core.FS.mkdir('/settings'); } catch (e) { /* there already */ }
    let text = null;
    try { text = window.localStorage.getItem(SETTINGS_KEY); } catch (e) { /* storage off */ }
    if (text) {
      core.FS.writeFile(SETTINGS_FILE, text);
      settingsText = text;
    }
    let records = null;
    try { records = window.localStorage.getItem(RECORDS_KEY); } catch (e) { /* storage off */ }
    if (records) {
      core.FS.writeFile(RECORDS_FILE, records);
      recordsText = records;
    }
  }

  // The records are written by the game as plays end; the storage takes each new version.
  function saveRecords() {
    let text;
    try { text = core.FS.readFile(RECORDS_FILE, { encoding: 'utf8' }); } catch (e) { return; }
    if (text === recordsText) return;
    recordsText = text;
    try { window.localStorage.setItem(RECORDS_KEY, text); } catch (e) { /* storage off or full */ }
  }

  function saveSettings() {
    if (!api) return;
    saveRecords();
    if (!stopped) api.saveSettings();
    let text;
    try { text = core.FS.readFile(SETTINGS_FILE, { encoding: 'utf8' }); } catch (e) { return; }
    if (text === settingsText) return;
    settingsText = text;
    try { window.localStorage.setItem(SETTINGS_KEY, text); } catch (e) { /* storage off or full */ }
  }

  // ---------------------------------------------------------------------------
  // View: scale, language, sound, full screen

  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const stage = document.getElementById('stage');
    const room = stage.getBoundingClientRect();
    const reserve = 28; // the result line under the canvas
    // Whole device pixels per game pixel, so every pixel stays square and sharp.
    scale = Math.max(1, Math.floor(Math.min(room.width * ratio / W, (room.height - reserve) * ratio / H)));
    canvas.style.width = (W * scale / ratio) + 'px';
    canvas.style.height = (H * scale / ratio) + 'px';
    overlay.style.left = (FIELD_LEFT + 2) * scale / ratio + 'px';
    overlay.style.top = (FIELD_TOP + 2) * scale / ratio + 'px';
    overlay.style.fontSize = Math.max(10, 10 * scale / ratio) + 'px';
  }

  function applyLanguage() {
    const setting = status.language || 0;
    const system = (navigator.languages && navigator.languages[0]) || navigator.language || 'ja';
    english = setting === 2 || (setting === 0 && !/^ja/i.test(system));
    document.documentElement.lang = english ? 'en' : 'ja';
    if (api) api.setHelpPage(english ? 0 : 1);
    buildMenus();
  }

  function setLanguage(language) {
    api.setLanguage(language);
    status = JSON.parse(api.status());
    applyLanguage();
    saveSettings();
  }

  function toggleSound() {
    startAudio();
    api.setSound(status.sound ? 0 : 1);
    status = JSON.parse(api.status());
    saveSettings();
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  document.addEventListener('fullscreenchange', () => {
    if (api) api.setFullScreen(document.fullscreenElement ? 1 : 0);
    layOut();
    syncMenus();
  });
  window.addEventListener('resize', layOut);

  // ---------------------------------------------------------------------------
  // The frames: one pump call every 24 ms of the page's time, on animation frames

  function kick() { kicked = true; }

  function present() {
    const pixels = api.compose();
    const image = new ImageData(new Uint8ClampedArray(core.HEAPU8.buffer, pixels, W * H * 4), W, H);
    context.putImageData(image, 0, 0);
    drawOverlay();
    if (!firstFrameShown) {
      firstFrameShown = true;
      document.getElementById('loading').remove();
      window.quillaneFirstFrame = performance.now();
    }
  }

  // Where the watched replay stands, over the field's top-left corner.
  function drawOverlay() {
    if (!status.watching) { overlay.hidden = true; return; }
    let text;
    if (status.watchFrame >= status.watchLast) {
      text = [qsTr('リプレイ終了'), qsTr('Home: もう一度見る'), qsTr('←: 戻って Enter で引き継ぐ')].join('\n');
    } else {
      const state = status.watchPaused ? qsTr('一時停止') : qsTr('再生中');
      text = `${state}  x${status.watchSpeed}  ${status.watchFrame} / ${status.watchLast}`;
    }
    if (overlay.textContent !== text) overlay.textContent = text;
    overlay.hidden = false;
  }

  function frame(now) {
    window.requestAnimationFrame(frame);
    if (stopped) return;
    if (modal > 0 || document.hidden) {
      nextStep = now;
      if (dirty && !document.hidden) { present(); dirty = false; }
      return;
    }
    if (resting && !kicked) { if (dirty) { present(); dirty = false; } return; }
    // Late by more than a few frames (a stalled machine): go on from now, with no
    // burst of steps to catch up and no game time lost.
    if (now - nextStep > 4 * STEP_MS) nextStep = now;
    let steps = 0;
    while (now >= nextStep && steps < 3) {
      resting = api.tick() === 1;
      kicked = false;
      nextStep += STEP_MS;
      steps++;
      if (resting) { nextStep = now + STEP_MS; break; }
    }
    if (steps > 0) afterCall();
    if (dirty) { present(); dirty = false; }
  }

  // Hidden tab: the game pauses as a deactivated window does; shown again, it goes on.
  document.addEventListener('visibilitychange', () => {
    if (!api || stopped) return;
    api.activate(document.hidden ? 0 : 1);
    if (document.hidden) saveSettings();
    afterCall();
    kick();
  });
  window.addEventListener('pagehide', saveSettings);

  // ---------------------------------------------------------------------------
  // Mouse and touch on the canvas

  function clientPoint(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    return { x: Math.floor((clientX - box.left) * W / box.width),
      y: Math.floor((clientY - box.top) * H / box.height) };
  }

  function press(button, clientX, clientY) {
    if (!api || stopped) return;
    startAudio();
    const p = clientPoint(clientX, clientY);
    api.press(button, p.x, p.y);
    kick();
    afterCall();
  }

  canvas.addEventListener('mousedown', (e) => {
    const button = e.button === 0 ? 1 : e.button === 2 ? 2 : e.button === 1 ? 3 : 0;
    if (button) { e.preventDefault(); press(button, e.clientX, e.clientY); }
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  let lastMouse = null;
  canvas.addEventListener('mousemove', (e) => {
    // Only a real move hides the keyboard cursor.
    if (lastMouse && (lastMouse.x !== e.screenX || lastMouse.y !== e.screenY) && api) {
      api.cursorHide();
      dirty = true;
    }
    lastMouse = { x: e.screenX, y: e.screenY };
  });

  // Touch: a tap is a left click; a touch held for half a second is a right click.
  let touch = null;
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    if (e.touches.length !== 1) { if (touch) clearTimeout(touch.timer); touch = null; return; }
    const t = e.touches[0];
    const held = { x: t.clientX, y: t.clientY, done: false };
    held.timer = setTimeout(() => { held.done = true; press(2, held.x, held.y); }, LONG_PRESS_MS);
    touch = held;
  }, { passive: false });
  canvas.addEventListener('touchmove', (e) => {
    e.preventDefault();
    if (!touch) return;
    const t = e.touches[0];
    if (Math.abs(t.clientX - touch.x) > 12 || Math.abs(t.clientY - touch.y) > 12) {
      clearTimeout(touch.timer);
      touch = null;
    }
  }, { passive: false });
  canvas.addEventListener('touchend', (e) => {
    e.preventDefault();
    if (!touch) return;
    clearTimeout(touch.timer);
    if (!touch.done) press(1, touch.x, touch.y);
    touch = null;
  }, { passive: false });
  canvas.addEventListener('touchcancel', () => { if (touch) clearTimeout(touch.timer); touch = null; });

  // Files dropped anywhere on the page.
  document.addEventListener('dragover', (e) => { e.preventDefault(); });
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    const file = e.dataTransfer && e.dataTransfer.files && e.dataTransfer.files[0];
    if (file) { startAudio(); openFile(file); }
  });

  // ---------------------------------------------------------------------------
  // Keys: those of the desktop game

  const REPLAY_KEYS = { Escape: 10, p: 10, P: 10, Pause: 10, ' ': 10, '.': 11, ',': 12,
    ArrowLeft: 13, ArrowRight: 14, Home: 15, End: 16, ']': 17, '[': 18, Enter: 19 };
  const REPEATING = new Set(['.', ',', 'ArrowLeft', 'ArrowRight']);

  document.addEventListener('keydown', (e) => {
    if (!api || stopped || dialog.open) return;
    startAudio();
    const ctrl = e.ctrlKey || e.metaKey;
    const plain = !ctrl && !e.altKey;
    const key = e.key;
    const handled = () => { e.preventDefault(); kick(); afterCall(); };
    // While a replay of the player's is watched, its own keys come first.
    if (plain && status.watching && key in REPLAY_KEYS) {
      if (!e.repeat || REPEATING.has(key)) api.action(REPLAY_KEYS[key]);
      return handled();
    }
    if (plain && !e.shiftKey) {
      const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      if (moves[key]) { api.cursorMove(moves[key][0], moves[key][1]); return handled(); }
    }
    if (e.repeat) return;
    if (plain && !e.shiftKey) {
      switch (key) {
        case 'F1': runCommand(CMD.help); return handled();
        case 'F2': runCommand(CMD.start); return handled();
        case 'F5': if (status.reset) runCommand(CMD.reset); return handled();
        case 'm': case 'M': toggleSound(); syncMenus(); return handled();
        case 'Escape': case 'p': case 'P': case 'Pause': api.action(1); return handled();
        case 'z': case 'Z': api.cursorPress(1); return handled();
        case 'x': case 'X': api.cursorPress(2); return handled();
        default: return;
      }
    }
    if (ctrl && !e.altKey) {
      const k = key.toLowerCase();
      if (e.shiftKey && k === 'o') { if (status.loadReplay) runCommand(CMD.loadReplay); return handled(); }
      if (e.shiftKey) return;
      if (k === 'o') { runCommand(CMD.load); return handled(); }
      if (k === 's') { runCommand(CMD.save); return handled(); }
      if (k === 'i') { runCommand(CMD.info); return handled(); }
    }
  });

  // ---------------------------------------------------------------------------
  // Links: a stage or replay code after '#' plays at once

  function codeInLink() {
    const hash = window.location.hash.replace(/^#/, '');
    try { return decodeURIComponent(hash).trim(); } catch (e) { return hash.trim(); }
  }

  // What is wrong with a code, as the core numbers it.
  const CODE_PROBLEMS = [
    '',
    QT_TR_NOOP('コードが空です。'),
    QT_TR_NOOP('ステージやリプレイのコードではありません。'),
    QT_TR_NOOP('このゲームでは読めない版のコードです。'),
    QT_TR_NOOP('コードが途中で切れています。'),
    QT_TR_NOOP('コードに使えない文字があります。'),
    QT_TR_NOOP('コードの文字が変わったか、欠けています。'),
    QT_TR_NOOP('コードの中身を展開できません。'),
    QT_TR_NOOP('コードの中身がステージやリプレイの大きさではありません。'),
    QT_TR_NOOP('コードが長すぎます。'),
  ];

  // Opens the link's code; a code that cannot be read is told of, and the title shows.
  function openLink() {
    const code = codeInLink();
    if (!code) return false;
    const problem = api.openCode(code);
    if (problem) {
      api.showTitle();
      const why = CODE_PROBLEMS[problem] || CODE_PROBLEMS[2];
      showDialog({ title: qsTr('エラー'), text: qsTr('リンクのコードを読めません:') + '\n' + qsTr(why), stopsGame: true });
    }
    afterCall();
    kick();
    return true;
  }

  window.addEventListener('hashchange', () => { if (api && !stopped) openLink(); });

  // ---------------------------------------------------------------------------
  // Start-up

  function decodePicture(name) {
    return fetch('pictures/' + name + '.png').then((response) => {
      if (!response.ok) throw new Error('picture ' + name);
      return response.blob();
    }).then((blob) => createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' }))
      .then((bitmap) => {
        const scratch = document.createElement('canvas');
        scratch.width = bitmap.width;
        scratch.height = bitmap.height;
        const c = scratch.getContext('2d', { willReadFrequently: true });
        c.drawImage(bitmap, 0, 0);
        return { name, width: bitmap.width, height: bitmap.height,
          pixels: c.getImageData(0, 0, bitmap.width, bitmap.height).data };
      });
  }

  function fetchSounds() {
    return Promise.all(SOUNDS.map((name) => fetch('sounds/' + name + '.wav')
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((data) => { if (data) soundData.set(name, data); })
      .catch(() => { /* a missing sound stays silent */ })))
      .then(decodeSounds);
  }

  // When each part of start-up was done (milliseconds since the page began to load).
  const startTimes = {};
  const mark = (name) => (value) => { startTimes[name] = Math.round(performance.now()); return value; };

  function start() {
    return Promise.all([window.QuillaneCore().then(mark('core')),
      Promise.all(PICTURES.map(decodePicture)).then(mark('pictures'))])
      .then(([module, pictures]) => begin(module, pictures));
  }

  function begin(module, pictures) {
    core = module;
    core.quillanePlaySound = playSound;
    const c = (name, ret, args) => core.cwrap(name, ret, args);
    api = {
      addPicture: c('qw_add_picture', null, ['string', 'number', 'number', 'number']),
      start: c('qw_start', 'number', ['number', 'string']),
      showTitle: c('qw_show_title', null, []),
      openCode: c('qw_open_code', 'number', ['string']),
      tick: c('qw_tick', 'number', []),
      compose: c('qw_compose', 'number', []),
      press: c('qw_press', null, ['number', 'number', 'number']),
      cursorMove: c('qw_cursor_move', null, ['number', 'number']),
      cursorHide: c('qw_cursor_hide', null, []),
      cursorPress: c('qw_cursor_press', null, ['number']),
      action: c('qw_action', null, ['number']),
      activate: c('qw_activate', null, ['number']),
      answersClear: c('qw_answers_clear', null, []),
      answer: c('qw_answer', null, ['number', 'number', 'string']),
      command: c('qw_command', 'number', ['number']),
      pendingText: c('qw_pending_text', 'string', []),
      saveSettings: c('qw_save_settings', null, []),
      setSound: c('qw_set_sound', null, ['number']),
      setLanguage: c('qw_set_language', null, ['number']),
      setFullScreen: c('qw_set_full_screen', null, ['number']),
      setHelpPage: c('qw_set_help_page', null, ['number']),
      close: c('qw_close', null, []),
      status: c('qw_status', 'string', []),
      takeNotice: c('qw_take_notice', 'string', []),
      takeAddress: c('qw_take_address', 'string', []),
      takeSavedReplay: c('qw_take_saved_replay', 'string', []),
      takeCopy: c('qw_take_copy', 'string', []),
      dialogsShown: c('qw_dialogs_shown', null, []),
      records: c('qw_records', 'string', []),
    };
    for (const p of pictures) {
      const at = core._malloc(p.pixels.length);
      core.HEAPU8.set(p.pixels, at);
      api.addPicture(p.name, p.width, p.height, at);
      core._free(at);
    }
    loadSettings();
    if (!api.start(window.AudioContext ? 1 : 0, '')) throw new Error('pictures');
    status = JSON.parse(api.status());
    applyLanguage();
    layOut();
    openLink();
    afterCall();
    fetchSounds();
    setInterval(saveSettings, 10000);
    nextStep = performance.now();
    window.requestAnimationFrame(frame);
    mark('started')();
    window.quillane = { status: () => JSON.parse(api.status()), startTimes };
  }

  start().catch((error) => {
    document.getElementById('loading').textContent = qsTr('ゲームを始められません。') + ' (' + error.message + ')';
  });
})();
