<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>Game</name>
    <message>
        <source>現在のゲームをやめてステージをロードしますか？</source>
        <translation>Quit the current game and load a stage?</translation>
    </message>
    <message>
        <source>最初のステージからやり直しになります。よろしいですか？</source>
        <translation>This starts again from the first stage. Is that all right?</translation>
    </message>
    <message>
        <source>タイトル画面に戻ります。よろしいですか？</source>
        <translation>Going back to the title screen. Is that all right?</translation>
    </message>
    <message>
        <source>PlayerName : </source>
        <translation>Player: </translation>
    </message>
    <message>
        <source>Designer : </source>
        <translation>Designer: </translation>
    </message>
    <message>
        <source>DesignerComment : </source>
        <translation>The designer says: </translation>
    </message>
    <message>
        <source>セーブできるプレイがまだありません。(There is no play of yours to save yet.)</source>
        <translation>There is no play of yours to save yet.</translation>
    </message>
    <message>
        <source>ステージファイルを読み込めません:</source>
        <translation>Could not read the stage file:</translation>
    </message>
    <message>
        <source>リプレイファイルを読み込めません:</source>
        <translation>Could not read the replay file:</translation>
    </message>
    <message>
        <source>リプレイファイルを保存できません:</source>
        <translation>Could not save the replay file:</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めません:</source>
        <translation>Could not read the settings file:</translation>
    </message>
    <message>
        <source>設定ファイルを保存できません:</source>
        <translation>Could not save the settings file:</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダです</source>
        <translation>It is a folder, not a file.</translation>
    </message>
    <message>
        <source>普通のファイルではありません (パイプやデバイスなど)</source>
        <translation>It is not a regular file (a pipe, a device or the like).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>フォルダの外を指すリンクです</source>
        <translation>It is a link that leads out of its folder.</translation>
    </message>
    <message>
        <source>ほかのユーザーのファイルを指すリンクです</source>
        <translation>It is a link to a file of another user.</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>操作が許可されていません</source>
        <translation>Operation not permitted.</translation>
    </message>
    <message>
        <source>入出力エラーです</source>
        <translation>Input/output error.</translation>
    </message>
    <message>
        <source>リンクが多すぎるか、循環しています</source>
        <translation>Too many levels of links, or a loop of links.</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>途中の名前がフォルダではありません</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>ディスクの空きがありません</source>
        <translation>No space left on the disk.</translation>
    </message>
    <message>
        <source>ディスクの割り当てを超えました</source>
        <translation>The disk quota is exceeded.</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>Too many open files.</translation>
    </message>
    <message>
        <source>デバイスがありません</source>
        <translation>No such device.</translation>
    </message>
    <message>
        <source>ファイルが使用中です</source>
        <translation>The file is busy.</translation>
    </message>
    <message>
        <source>%1 バイトしかありません (%2 バイト必要です)</source>
        <translation>It holds only %1 bytes (%2 are needed).</translation>
    </message>
</context>
<context>
    <name>QtPlatform</name>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Quillaneステージファイル(*.qst)</source>
        <translation>Quillane stage files (*.qst)</translation>
    </message>
    <message>
        <source>Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <source>Quillaneリプレイファイル （*.qrp)</source>
        <translation>Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>リプレイのセーブ</source>
        <translation>Save the Replay</translation>
    </message>
    <message>
        <source>プレイヤー名を入力してください</source>
        <translation>Please enter the player&apos;s name</translation>
    </message>
</context>
<context>
    <name>quillane::AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Quillane</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quillane::AllClearDialog</name>
    <message>
        <source>オールクリア！</source>
        <translation>All Clear!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quillane::FieldView</name>
    <message>
        <source>リプレイ終了</source>
        <translation>Replay ended</translation>
    </message>
    <message>
        <source>Home: もう一度見る</source>
        <translation>Home: watch it again</translation>
    </message>
    <message>
        <source>←: 戻って Enter で引き継ぐ</source>
        <translation>←: go back, Enter: take over</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>再生中</source>
        <translation>Playing</translation>
    </message>
</context>
<context>
    <name>quillane::HelpWindow</name>
    <message>
        <source>Quillane ヘルプ</source>
        <translation>Quillane Help</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>ブラウザで開く(&amp;O)</source>
        <translation>&amp;Open in the Browser</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>quillane::MainWindow</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>リセット(&amp;R)</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>ロード(&amp;L)</source>
        <translation>&amp;Load...</translation>
    </message>
    <message>
        <source>ゲームスタート(&amp;S)</source>
        <translation>&amp;Start a Game</translation>
    </message>
    <message>
        <source>タイトル画面(&amp;T)</source>
        <translation>&amp;Title Screen</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation>&amp;Replay</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>セーブ(&amp;S)</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>リプレイ情報(&amp;A)</source>
        <translation>Replay Inform&amp;ation</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>インターネット</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Quillaneホームページ(&amp;Q)</source>
        <translation>&amp;Quillane Home Page</translation>
    </message>
    <message>
        <source>メールサポート(&amp;E)</source>
        <translation>&amp;E-mail Support</translation>
    </message>
    <message>
        <source>Wexley(&amp;W)</source>
        <translation>&amp;Wexley</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)</source>
        <translation>&amp;Version Information</translation>
    </message>
    <message>
        <source>拡大 ×1(&amp;1)</source>
        <translation>Zoom ×&amp;1</translation>
    </message>
    <message>
        <source>拡大 ×2(&amp;2)</source>
        <translation>Zoom ×&amp;2</translation>
    </message>
    <message>
        <source>拡大 ×3(&amp;3)</source>
        <translation>Zoom ×&amp;3</translation>
    </message>
    <message>
        <source>拡大 ×4(&amp;4)</source>
        <translation>Zoom ×&amp;4</translation>
    </message>
    <message>
        <source>フルスクリーン(&amp;F)</source>
        <translation>&amp;Full Screen</translation>
    </message>
    <message>
        <source>サウンド(&amp;O)</source>
        <translation>S&amp;ound</translation>
    </message>
    <message>
        <source>言語(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>システムに合わせる(&amp;A)</source>
        <translation>&amp;System Default</translation>
    </message>
    <message>
        <source>日本語(&amp;J)</source>
        <translation>日本語 (&amp;Japanese)</translation>
    </message>
    <message>
        <source>English(&amp;E)</source>
        <translation>&amp;English</translation>
    </message>
</context>
<context>
    <name>quillane::UrlView</name>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
</TS>
